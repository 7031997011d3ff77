include(CMakePackageConfigHelpers)

set(package_folder ${CMAKE_INSTALL_LIBDIR}/cmake/qb)
set(libraries qb_sqlparser qb_core)
set(header_folders src/sqlparser src/core)
if(QB_BUILD_UI)
    list(APPEND libraries qb_ui)
    list(APPEND header_folders src/platform src/controls src/diagram src/editors src/window)
endif()

# The libraries find each other wherever the package is put.
set_target_properties(${libraries} PROPERTIES INSTALL_RPATH $ORIGIN)

install(TARGETS ${libraries} EXPORT qb INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/qb)
install(DIRECTORY ${header_folders} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/qb
        FILES_MATCHING PATTERN *.h PATTERN tablegen EXCLUDE PATTERN grammar EXCLUDE)
# The grammars' tokens, which the build makes.
install(DIRECTORY ${PROJECT_BINARY_DIR}/src/sqlparser DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/qb
        FILES_MATCHING PATTERN *.h PATTERN CMakeFiles EXCLUDE)
install(EXPORT qb NAMESPACE qb:: FILE qbTargets.cmake DESTINATION ${package_folder})

configure_package_config_file(cmake/qbConfig.cmake.in qbConfig.cmake INSTALL_DESTINATION ${package_folder})
write_basic_package_version_file(qbConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/qbConfig.cmake ${PROJECT_BINARY_DIR}/qbConfigVersion.cmake
        DESTINATION ${package_folder})
