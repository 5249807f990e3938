# Installs the program, the public libraries, their headers and a CMake package, so that an
# outside project can write find_package(pigmora CONFIG REQUIRED) and link pigmora::colormodels,
# pigmora::pixmap and pigmora::corrector, and with find_package(pigmora CONFIG REQUIRED
# COMPONENTS parallel) also pigmora::parallel, the forms split over every core, which need oneTBB.
# The parallel library has an export set of its own, so that the others never need TBB.
#
# Two components: `development` (static libraries, headers, package config; needs no SDL2) and
# `runtime` (the program). `cmake --install <build> --component development` installs the
# library alone, from a build where the program was never built.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set_target_properties(pigmora_colormodels PROPERTIES EXPORT_NAME colormodels)
set_target_properties(pigmora_pixmap PROPERTIES EXPORT_NAME pixmap)
set_target_properties(pigmora_corrector PROPERTIES EXPORT_NAME corrector)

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

install(DIRECTORY ${PROJECT_SOURCE_DIR}/colormodels/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/colormodels
        COMPONENT development FILES_MATCHING PATTERN "*.h")
install(FILES ${PROJECT_SOURCE_DIR}/corrector/colorcorrector.h ${PROJECT_SOURCE_DIR}/corrector/parallel.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/corrector COMPONENT development)
install(FILES ${PROJECT_SOURCE_DIR}/platform/pixmap.h ${PROJECT_SOURCE_DIR}/platform/draw_service.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/platform COMPONENT development)

set(PIGMORA_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/pigmora)
install(EXPORT pigmoraTargets NAMESPACE pigmora:: DESTINATION ${PIGMORA_CMAKE_DIR} COMPONENT development)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/pigmoraConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/pigmoraConfig.cmake
                              INSTALL_DESTINATION ${PIGMORA_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/pigmoraConfigVersion.cmake
                                 COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/pigmoraConfig.cmake ${PROJECT_BINARY_DIR}/pigmoraConfigVersion.cmake
        DESTINATION ${PIGMORA_CMAKE_DIR} COMPONENT development)
