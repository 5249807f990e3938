# Installs the current build's library component into a scratch prefix, then, as an outside user of
# the package would:
#  - checks that no internal header was installed (one under internal/, kernels/ or simd/, or
#    whose first line starts "// Internal");
#  - configures and builds the consumer project against the prefix with CMake (its program, and
#    one translation unit per installed header that includes that header alone) and runs it;
#  - builds the same program with a plain compiler command line from pkg-config, and runs it.
#
# Expects: BUILD_DIR, CONSUMER_SOURCE, WORK_DIR, CXX_COMPILER, LIBDIR, BUILD_TYPE, EXTRA_FLAGS (may
# be empty).
foreach(var BUILD_DIR CONSUMER_SOURCE WORK_DIR CXX_COMPILER LIBDIR)
  if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
    message(FATAL_ERROR "consumer_test.cmake: ${var} is not set")
  endif()
endforeach()

set(prefix "${WORK_DIR}/prefix")
set(consumer_build "${WORK_DIR}/build")
file(REMOVE_RECURSE "${WORK_DIR}")

function(run_step what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${what} failed (${result}):\n${out}\n${err}")
  endif()
  message(STATUS "${what}: ok")
  set(step_output "${out}" PARENT_SCOPE)
endfunction()

run_step("install" "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}" --component development
         --config "${BUILD_TYPE}")

# The package claims one name in the prefix: include/pigmora/ and, in the library folder, its
# archives, CMake package and pkg-config modules. No archive of internal code (the instruction-set
# checks travel inside pigmora_colormodels) and nothing only the toy uses.
file(GLOB top_level RELATIVE "${prefix}" "${prefix}/*")
string(REGEX REPLACE "/.*" "" lib_top "${LIBDIR}")
list(SORT top_level)
set(expected_top include ${lib_top})
list(SORT expected_top)
if(NOT top_level STREQUAL expected_top)
  message(FATAL_ERROR "the install holds ${top_level}; expected only ${expected_top}")
endif()
file(GLOB include_entries RELATIVE "${prefix}/include" "${prefix}/include/*")
if(NOT include_entries STREQUAL "pigmora")
  message(FATAL_ERROR "include/ holds ${include_entries}; every header belongs under include/pigmora/")
endif()
file(GLOB archives RELATIVE "${prefix}/${LIBDIR}" "${prefix}/${LIBDIR}/*.a")
list(SORT archives)
set(expected_archives libpigmora_colormodels.a libpigmora_corrector.a libpigmora_parallel.a libpigmora_pixmap.a)
if(NOT archives STREQUAL expected_archives)
  message(FATAL_ERROR "installed archives: ${archives}; expected ${expected_archives}")
endif()

# The installed headers are the public API and nothing else.
file(GLOB_RECURSE installed_headers RELATIVE "${prefix}/include/pigmora" "${prefix}/include/pigmora/*.h")
if(NOT installed_headers)
  message(FATAL_ERROR "no header was installed under ${prefix}/include/pigmora")
endif()
foreach(header IN LISTS installed_headers)
  if(header MATCHES "(^|/)(internal|kernels|simd|toy)/")
    message(FATAL_ERROR "internal header installed: ${header} lies in an internal folder; "
                        "take it out of PIGMORA_PUBLIC_HEADERS (cmake/PigmoraInstall.cmake)")
  endif()
  file(STRINGS "${prefix}/include/pigmora/${header}" first_line LIMIT_COUNT 1)
  if(first_line MATCHES "^// Internal")
    message(FATAL_ERROR "internal header installed: ${header} is marked \"// Internal\"; "
                        "take it out of PIGMORA_PUBLIC_HEADERS (cmake/PigmoraInstall.cmake)")
  endif()
endforeach()
list(LENGTH installed_headers header_count)
message(STATUS "${header_count} installed headers, none internal")

separate_arguments(extra_flags UNIX_COMMAND "${EXTRA_FLAGS}")

run_step("configure consumer" "${CMAKE_COMMAND}" -S "${CONSUMER_SOURCE}" -B "${consumer_build}"
         "-DCMAKE_PREFIX_PATH=${prefix}" "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}" "-DCMAKE_BUILD_TYPE=${BUILD_TYPE}"
         "-DCMAKE_CXX_FLAGS=${EXTRA_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${EXTRA_FLAGS}")
run_step("build consumer and each installed header alone" "${CMAKE_COMMAND}" --build "${consumer_build}")
run_step("run consumer" "${consumer_build}/consumer")
message(STATUS "${step_output}")

# The same program from a plain command line, with what pkg-config says and nothing else.
run_step("pkg-config" "${CMAKE_COMMAND}" -E env "PKG_CONFIG_PATH=${prefix}/${LIBDIR}/pkgconfig"
         pkg-config --cflags --libs pigmora-parallel)
string(STRIP "${step_output}" pkg_config_flags)
separate_arguments(pkg_config_flags UNIX_COMMAND "${pkg_config_flags}")
list(JOIN pkg_config_flags " " shown)
message(STATUS "pkg-config --cflags --libs pigmora-parallel: ${shown}")
run_step("build consumer with pkg-config" "${CXX_COMPILER}" -std=c++20 ${extra_flags} "${CONSUMER_SOURCE}/main.cpp"
         -o "${WORK_DIR}/consumer_pkg_config" ${pkg_config_flags})
run_step("run consumer built with pkg-config" "${WORK_DIR}/consumer_pkg_config")
message(STATUS "${step_output}")
