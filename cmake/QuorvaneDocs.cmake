# The Linux programs' manual pages and the package's changelog, as Debian keeps them: gzip -9n,
# under share/man/man1 and share/doc/quorvane. quorvane-cli's page is made from its own --help
# and --version by help2man on every build of the program, so it never falls behind the options.
set(quorvane_doc_dir ${PROJECT_BINARY_DIR}/doc)
set(quorvane_docs "")

# The changelog names the version the project builds, and the package's maintainer.
file(STRINGS ${PROJECT_SOURCE_DIR}/docs/man/changelog quorvane_changelog_top LIMIT_COUNT 1)
if(NOT quorvane_changelog_top MATCHES "^quorvane \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "docs/man/changelog begins '${quorvane_changelog_top}': give version ${PROJECT_VERSION} an entry first")
endif()
configure_file(${PROJECT_SOURCE_DIR}/docs/man/changelog ${quorvane_doc_dir}/changelog @ONLY)

# quorvane_gzip(SOURCE): SOURCE.gz beside it, compressed without a name or a time.
function(quorvane_gzip source)
  add_custom_command(OUTPUT ${source}.gz COMMAND gzip -9nkf ${source} DEPENDS ${source} VERBATIM)
endfunction()

quorvane_gzip(${quorvane_doc_dir}/changelog)
list(APPEND quorvane_docs ${quorvane_doc_dir}/changelog.gz)
install(FILES ${quorvane_doc_dir}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/quorvane)

if(QUORVANE_GUI)
  configure_file(${PROJECT_SOURCE_DIR}/docs/man/quorvane.1 ${quorvane_doc_dir}/quorvane.1 @ONLY)
  quorvane_gzip(${quorvane_doc_dir}/quorvane.1)
  list(APPEND quorvane_docs ${quorvane_doc_dir}/quorvane.1.gz)
  install(FILES ${quorvane_doc_dir}/quorvane.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

if(QUORVANE_CLI)
  find_program(QUORVANE_HELP2MAN help2man)
  if(NOT QUORVANE_HELP2MAN)
    message(FATAL_ERROR "quorvane-cli's manual page is made by help2man: install it (apt-get install help2man)")
  endif()
  set(h2m ${PROJECT_SOURCE_DIR}/docs/man/quorvane-cli.h2m)
  add_custom_command(
    OUTPUT ${quorvane_doc_dir}/quorvane-cli.1
    # The help is UTF-8, as the program takes and prints it; help2man's default locale, C,
    # would turn its Chinese into question marks.
    COMMAND ${QUORVANE_HELP2MAN} --locale=C.UTF-8 --no-info --no-discard-stderr --section=1 --include=${h2m}
            --output=${quorvane_doc_dir}/quorvane-cli.1 $<TARGET_FILE:quorvane-cli>
    DEPENDS quorvane-cli ${h2m}
    COMMENT "Writing quorvane-cli's manual page from its --help"
    VERBATIM)
  quorvane_gzip(${quorvane_doc_dir}/quorvane-cli.1)
  list(APPEND quorvane_docs ${quorvane_doc_dir}/quorvane-cli.1.gz)
  install(FILES ${quorvane_doc_dir}/quorvane-cli.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

add_custom_target(quorvane_docs ALL DEPENDS ${quorvane_docs})
