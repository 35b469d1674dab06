# The ZIP for Windows users: the program and a short text in Russian.
install(TARGETS winding-length DESTINATION .)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/README.txt DESTINATION .)
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME "${PROJECT_NAME}-${PROJECT_VERSION}-windows-x86")
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
