# The ZIP for Windows users: quorvane-<version>-win64.zip, holding both programs and a read-me
# in one folder of that name. `cmake --build --preset windows --target package` makes it.
if(NOT WIN32)
  return()
endif()

# The programs sit at the top of the folder, beside the read-me; each target's own
# install(TARGETS …) puts it there.
set(CMAKE_INSTALL_BINDIR .)

# Notepad on every Windows the programs support reads UTF-8 with a byte order mark; the read-me
# gets one, CR LF line breaks and the version.
string(ASCII 239 187 191 quorvane_utf8_bom)
file(READ ${PROJECT_SOURCE_DIR}/docs/windows-readme.txt quorvane_readme)
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/README.txt CONTENT "${quorvane_utf8_bom}${quorvane_readme}"
     @ONLY NEWLINE_STYLE CRLF)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/windows-readme.txt)
install(FILES ${PROJECT_BINARY_DIR}/README.txt DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME quorvane)
set(CPACK_PACKAGE_FILE_NAME quorvane-${PROJECT_VERSION}-win64)
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
