# Checks that a file manager would open a .pst with the window: shared-mime-info reads the
# file type and maps *.pst to it, and the desktop entry claims that type and takes the file.
#
#   cmake -DASSETS=<assets folder> -DWORK=<scratch folder>/mime -P check_file_type.cmake
find_program(update_mime_database update-mime-database REQUIRED)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/packages)
file(COPY_FILE ${ASSETS}/quorvane-mime.xml ${WORK}/packages/quorvane.xml)
# It exits with 0 whatever it finds and reports on standard error; the scratch folder, named
# mime, stands in the data folder it is told of, so that it has nothing else to say.
cmake_path(GET WORK PARENT_PATH data_home)
execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${data_home} ${update_mime_database} ${WORK}
                RESULT_VARIABLE failed ERROR_VARIABLE errors)
if(failed OR errors)
  message(FATAL_ERROR "update-mime-database refused quorvane-mime.xml: ${errors}")
endif()

file(STRINGS ${WORK}/globs2 globs REGEX ":\\*\\.pst$")
if(NOT globs MATCHES "^[0-9]+:([^:]+):\\*\\.pst$")
  message(FATAL_ERROR "no type for *.pst in the MIME database: '${globs}'")
endif()
set(type ${CMAKE_MATCH_1})

file(READ ${ASSETS}/quorvane.desktop entry)
string(REGEX MATCH "\nExec=([^\n]*)" exec "${entry}")
set(exec "${CMAKE_MATCH_1}")
string(REGEX MATCH "\nMimeType=([^\n]*)" claimed "${entry}")
set(claimed "${CMAKE_MATCH_1}")
if(NOT exec STREQUAL "quorvane %f")
  message(FATAL_ERROR "the desktop entry does not pass the file it opens: Exec=${exec}")
endif()
if(NOT claimed STREQUAL "${type};")
  message(FATAL_ERROR "the desktop entry claims MimeType=${claimed}, the MIME database names ${type}")
endif()
message(STATUS "*.pst is ${type}, opened by 'quorvane %f'")
