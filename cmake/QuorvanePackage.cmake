# What `cmake --build --preset … --target package` makes for users:
#   Windows (the windows preset): quorvane-<version>-win64.zip, both programs, a read-me and the
#     licence texts in one folder of that name;
#   Linux (the install preset): quorvane_<version>_amd64.deb, both programs, the desktop entry,
#     the icons, the .pst file type and the licence texts.
set(CPACK_PACKAGE_NAME quorvane)
set(CPACK_PACKAGE_VENDOR "The Quorvane developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_GENERATOR "")

# Where the window programs' source is, for the GPL notes the packages carry.
set(QUORVANE_REPOSITORY_ADDRESS "" CACHE STRING "Address of the repository the packages are built from")
if(QUORVANE_REPOSITORY_ADDRESS)
  set(quorvane_copyright_source "\nSource: ${QUORVANE_REPOSITORY_ADDRESS}")
  set(quorvane_repository_note "${QUORVANE_REPOSITORY_ADDRESS}")
else()
  set(quorvane_copyright_source "")
  set(quorvane_repository_note "(构建时没有设置代码仓库的网址 / no repository address was set at build time)")
endif()

if(WIN32)
  # The programs sit at the top of the folder, beside the read-me; each target's own
  # install(TARGETS …) puts it there.
  set(CMAKE_INSTALL_BINDIR .)

  # Notepad on every Windows the programs support reads UTF-8 with a byte order mark; the
  # read-me and the licence texts get one, CR LF line breaks and the version.
  string(ASCII 239 187 191 quorvane_utf8_bom)
  # The read-me begins with the players' guide, README.zh-CN.md as plain text: without its
  # language links, pictures and their captions, and without Markdown's marks.
  # Line by line through the text itself: a CMake list would split a line at a ";" and join
  # lines across an unmatched "[".
  file(READ ${PROJECT_SOURCE_DIR}/README.zh-CN.md quorvane_guide)
  set(quorvane_player_guide "")
  while(NOT quorvane_guide STREQUAL "")
    string(FIND "${quorvane_guide}" "\n" end)
    if(end EQUAL -1)
      set(line "${quorvane_guide}")
      set(quorvane_guide "")
    else()
      string(SUBSTRING "${quorvane_guide}" 0 ${end} line)
      math(EXPR end "${end} + 1")
      string(SUBSTRING "${quorvane_guide}" ${end} -1 quorvane_guide)
    endif()
    if(line MATCHES "^\\[English\\]|^!\\[|^图：")
      continue()
    endif()
    string(REGEX REPLACE "\\[([^]]*)\\]\\([^)]*\\)" "\\1" line "${line}")
    # Headings as plain text marks them: the title goes (the read-me has its own).
    if(line MATCHES "^# ")
      continue()
    endif()
    string(REGEX REPLACE "^## (.*)" "== \\1 ==" line "${line}")
    string(REGEX REPLACE "^### (.*)" "-- \\1 --" line "${line}")
    string(REPLACE "**" "" line "${line}")
    string(APPEND quorvane_player_guide "${line}\n")
  endwhile()
  string(REGEX REPLACE "\n\n\n+" "\n\n" quorvane_player_guide "${quorvane_player_guide}")
  string(STRIP "${quorvane_player_guide}" quorvane_player_guide)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/README.zh-CN.md)
  foreach(text IN ITEMS ${PROJECT_SOURCE_DIR}/docs/windows-readme.txt:README.txt
                        ${PROJECT_SOURCE_DIR}/LICENSE:LICENSE.txt
                        ${PROJECT_SOURCE_DIR}/docs/copyright:COPYRIGHT.txt)
    string(REPLACE ":" ";" text ${text})
    list(GET text 0 source)
    list(GET text 1 shipped)
    file(READ ${source} quorvane_text)
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/${shipped} CONTENT "${quorvane_utf8_bom}${quorvane_text}"
         @ONLY NEWLINE_STYLE CRLF)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
    install(FILES ${PROJECT_BINARY_DIR}/${shipped} DESTINATION .)
  endforeach()

  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME quorvane-${PROJECT_VERSION}-win64)
  include(CPack)
  return()
endif()

if(NOT (UNIX AND NOT APPLE))
  return()
endif()

include(GNUInstallDirs)
# Debian's hardening for the optimised programs a package ships: checked libc calls, and a
# global offset table made read-only once the libraries are bound at start.
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  add_compile_definitions(_FORTIFY_SOURCE=2)
  add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()

set(QUORVANE_PACKAGE_MAINTAINER "The Quorvane developers"
    CACHE STRING "Maintainer field of the Debian package and its changelog: NAME <ADDRESS>")

# The Debian machine-readable copyright file: the project's licence and those of the fonts the
# window embeds, with the repository's address as its Source.
file(READ ${PROJECT_SOURCE_DIR}/docs/copyright quorvane_text)
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/doc/copyright CONTENT "${quorvane_text}" @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/copyright)
install(FILES ${PROJECT_BINARY_DIR}/doc/copyright DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/quorvane)
include(QuorvaneDocs)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${QUORVANE_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The summary line is the project's DESCRIPTION; CPack indents the lines below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Quorvane writes the AI script of a computer-controlled fighter for the PC game
流星蝴蝶剑 (Meteor, Butterfly, Sword): nineteen attributes and one of ten
behaviours become the script in the game's own format (GBK, CR LF), saved as
a .pst file for the game's Level folder. The package holds the window
(quorvane) and the command-line generator (quorvane-cli).")
# dpkg-shlibdeps (dpkg-dev) computes the libraries. Beside them: the system's WenQuanYi Zen Hei
# draws the characters a player types that the window's own fonts lack, and the window loads
# Qt's Chinese translations (its menus, buttons and file dialogs) whatever the locale.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-zenhei, qt6-translations-l10n")
# The control files as dpkg-deb makes them (0644), whatever the umask.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/strip_comments.cmake)
include(CPack)
