# The Windows program's resources, the portable ZIP and the installer.

# The icon at the sizes Windows shows, drawn from the SVG at build time. The 256-pixel image is
# stored as PNG, as Windows Vista and later read it; the small ones as bitmaps, which every
# version reads.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(ICOTOOL icotool REQUIRED)
set(icon_ico "${CMAKE_CURRENT_BINARY_DIR}/winding-length.ico")
set(icon_commands)
set(icon_bitmaps)
foreach(size 16 24 32 48 256)
  set(png "${CMAKE_CURRENT_BINARY_DIR}/icon-${size}.png")
  list(APPEND icon_commands COMMAND "${RSVG_CONVERT}" -w ${size} -h ${size} -o "${png}" "${icon_svg}")
  if(size EQUAL 256)
    set(icon_png "${png}")
  else()
    list(APPEND icon_bitmaps "${png}")
  endif()
endforeach()
add_custom_command(
  OUTPUT "${icon_ico}"
  ${icon_commands}
  COMMAND "${ICOTOOL}" -c -o "${icon_ico}" ${icon_bitmaps} "--raw=${icon_png}"
  DEPENDS "${icon_svg}"
  COMMENT "Drawing the program's icon"
  VERBATIM)

set(manifest "${CMAKE_CURRENT_LIST_DIR}/winding-length.manifest")
configure_file("${CMAKE_CURRENT_LIST_DIR}/winding-length.rc.in" winding-length.rc @ONLY)
set(resource_script "${CMAKE_CURRENT_BINARY_DIR}/winding-length.rc")
set_source_files_properties("${resource_script}" PROPERTIES OBJECT_DEPENDS
                                                            "${icon_ico};${manifest}")
enable_language(RC)
# Compiled here, beside the rule that draws the icon, and linked into the program.
add_library(windows-resources OBJECT "${resource_script}")
target_link_libraries(winding-length PRIVATE windows-resources)

# The portable ZIP and the installer both hold the program and a short text in Russian.
install(TARGETS winding-length DESTINATION .)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/README.txt DESTINATION .)
set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_FILE_NAME "${PROJECT_NAME}-${PROJECT_VERSION}-windows-x86")
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_LIST_DIR}/generator.cmake")
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)

# The installer's script is NSIS.template.in here, in Russian.
list(APPEND CMAKE_MODULE_PATH "${CMAKE_CURRENT_LIST_DIR}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "${PROJECT_NAME}")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "${PROJECT_NAME}")
# The product's name in Russian, as the Start menu and Programs and Features show it; the
# installer's pages quote it, as a Russian sentence names a program. The files and the folder
# keep the project's name.
set(CPACK_NSIS_DISPLAY_NAME "Расчёт длины провода")
set(CPACK_NSIS_PACKAGE_NAME "«${CPACK_NSIS_DISPLAY_NAME}»")
set(CPACK_NSIS_MUI_ICON "${icon_ico}")
# The installer's script runs it once more to make the uninstaller.
find_program(MAKENSIS makensis REQUIRED)
set(CPACK_NSIS_EXECUTABLE "${MAKENSIS}")
