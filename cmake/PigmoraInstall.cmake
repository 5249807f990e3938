# Installs the program, the public libraries, their public headers (all under include/pigmora/, so
# that the package claims one name in a shared prefix), a CMake package and pkg-config modules, so
# that an outside project can write find_package(pigmora CONFIG REQUIRED)
# and link pigmora::colormodels, pigmora::pixmap and pigmora::corrector, and with
# find_package(pigmora CONFIG REQUIRED COMPONENTS parallel) also pigmora::parallel, the forms
# split over every core, which need oneTBB. The parallel library has an export set (and a
# pkg-config module) of its own, so that the others never need TBB.
#
# Two components: `development` (static libraries, headers, package config; needs no SDL2) and
# `runtime` (the program). `cmake --install <build> --component development` installs the
# library alone, from a build where the program was never built.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set_target_properties(pigmora_colormodels PROPERTIES EXPORT_NAME colormodels)
set_target_properties(pigmora_pixmap PROPERTIES EXPORT_NAME pixmap)
set_target_properties(pigmora_corrector PROPERTIES EXPORT_NAME corrector)

# The instruction-set checks the kernels dispatch by (simd/) are internal: their objects travel
# inside pigmora_colormodels' archive, and neither an archive nor a header of theirs is installed.
install(TARGETS pigmora_colormodels pigmora_pixmap pigmora_corrector
        EXPORT pigmoraTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
if(TARGET pigmora_parallel)
  set_target_properties(pigmora_parallel PROPERTIES EXPORT_NAME parallel)
  install(TARGETS pigmora_parallel
          EXPORT pigmoraParallelTargets
          ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development
          INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
  install(EXPORT pigmoraParallelTargets NAMESPACE pigmora:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/pigmora
          COMPONENT development)
endif()
if(TARGET pigmora)
  install(TARGETS pigmora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)
endif()

# The public headers, and only they, each into include/pigmora/<its folder>/: a consumer writes
# #include <pigmora/colormodels/colormodels.h>. They include one another by paths relative to
# themselves, which read the same in the source tree and in the install. Each compiles on its own
# against the installed package (tests/package checks every one, and refuses any outside
# include/pigmora/, under internal/, kernels/, toy/ or simd/, or marked "// Internal:"). A header
# that a public one includes is public too. The models' headers are the ones the umbrella
# colormodels/colormodels.h includes, read from it, so that a new model's include line there also
# installs its header.
set(umbrella ${PROJECT_SOURCE_DIR}/colormodels/colormodels.h)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${umbrella})
file(STRINGS ${umbrella} model_headers REGEX "^#include \"[^\"/]+\"")
list(TRANSFORM model_headers REPLACE "^#include \"([^\"]+)\".*$" "colormodels/\\1")
set(PIGMORA_PUBLIC_HEADERS
    colormodels/colormodels.h
    ${model_headers}
    colormodels/conversion_list.h
    colormodels/catalogue.h
    colormodels/color_constants.h
    corrector/colorcorrector.h
    platform/pixmap.h)
set(PIGMORA_PARALLEL_HEADERS parallel/tag.h parallel/colormodels.h parallel/corrector.h)
if(TARGET pigmora_parallel)
  list(APPEND PIGMORA_PUBLIC_HEADERS ${PIGMORA_PARALLEL_HEADERS})
endif()
list(REMOVE_DUPLICATES PIGMORA_PUBLIC_HEADERS)
foreach(header IN LISTS PIGMORA_PUBLIC_HEADERS)
  cmake_path(GET header PARENT_PATH folder)
  install(FILES ${PROJECT_SOURCE_DIR}/${header} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/pigmora/${folder}
          COMPONENT development)
endforeach()

# pkg-config modules beside the CMake package, for builds without CMake:
#   c++ -std=c++20 main.cpp $(pkg-config --cflags --libs pigmora)            (pigmora-parallel too)
# The static libraries are listed in link order, each before the ones it uses. The prefix is
# found from where the file lies, so the install works under any --prefix or DESTDIR.
set(PIGMORA_PC_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH PIGMORA_PC_TO_PREFIX /prefix/${PIGMORA_PC_DIR} /prefix)
string(REGEX REPLACE "/$" "" PIGMORA_PC_TO_PREFIX "${PIGMORA_PC_TO_PREFIX}")
set(PIGMORA_PC_LIBS "-lpigmora_corrector -lpigmora_pixmap -lpigmora_colormodels")
configure_file(${PROJECT_SOURCE_DIR}/cmake/pigmora.pc.in ${PROJECT_BINARY_DIR}/pigmora.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/pigmora.pc DESTINATION ${PIGMORA_PC_DIR} COMPONENT development)
if(TARGET pigmora_parallel)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/pigmora-parallel.pc.in ${PROJECT_BINARY_DIR}/pigmora-parallel.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/pigmora-parallel.pc DESTINATION ${PIGMORA_PC_DIR} COMPONENT development)
endif()

set(PIGMORA_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/pigmora)
install(EXPORT pigmoraTargets NAMESPACE pigmora:: DESTINATION ${PIGMORA_CMAKE_DIR} COMPONENT development)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/pigmoraConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/pigmoraConfig.cmake
                              INSTALL_DESTINATION ${PIGMORA_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/pigmoraConfigVersion.cmake
                                 COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/pigmoraConfig.cmake ${PROJECT_BINARY_DIR}/pigmoraConfigVersion.cmake
        DESTINATION ${PIGMORA_CMAKE_DIR} COMPONENT development)
