# SPDX-License-Identifier: MIT
# The Debian package, made by cpack -G DEB: its fields, and the copyright file and changelog
# that only the package carries (cmake --install leaves them out).

set(TAGWRIGHT_MAINTAINER "The Tagwright developers <tagwright@users.noreply.github.com>")
# A Debian revision marks the package as built from the upstream release, not native to
# Debian; such a package carries changelog.Debian.gz.
set(TAGWRIGHT_DEBIAN_REVISION 1)
set(TAGWRIGHT_PACKAGE_VERSION ${PROJECT_VERSION}-${TAGWRIGHT_DEBIAN_REVISION})
string(TIMESTAMP TAGWRIGHT_RELEASE_TIME "%a, %d %b %Y %H:%M:%S +0000" UTC)

# The copyright file in the machine-readable format, its holders and text taken from LICENSE:
# the permission paragraphs indented by one space, a blank line written " .".
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" _ "${licence}")
set(TAGWRIGHT_COPYRIGHT ${CMAKE_MATCH_1})
string(REGEX REPLACE "^.*Copyright \\(c\\) [^\n]*\n\n" "" licence_text "${licence}")
string(STRIP "${licence_text}" licence_text)
string(REPLACE "\n\n" "\n.\n" licence_text "${licence_text}")
string(REPLACE "\n" "\n " TAGWRIGHT_LICENSE_TEXT " ${licence_text}")
set(debian_dir ${CMAKE_CURRENT_BINARY_DIR}/debian)
configure_file(${CMAKE_CURRENT_LIST_DIR}/copyright.in ${debian_dir}/copyright @ONLY)

configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${debian_dir}/changelog @ONLY)
add_custom_command(OUTPUT ${debian_dir}/changelog.Debian.gz
  COMMAND gzip -9 -n -c changelog > changelog.Debian.gz
  DEPENDS ${debian_dir}/changelog
  WORKING_DIRECTORY ${debian_dir}
  COMMENT "Compressing the Debian changelog")
add_custom_target(debian_changelog ALL DEPENDS ${debian_dir}/changelog.Debian.gz)

# Installed only when asked for by name, as cpack does below.
install(FILES ${debian_dir}/copyright ${debian_dir}/changelog.Debian.gz
        DESTINATION ${doc_dir} COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/lintian-overrides RENAME tagwright
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides COMPONENT debian EXCLUDE_FROM_ALL)
# Strip as Debian's own tools do: also the compiler's .comment section, which cpack's strip keeps.
set(programs ${CMAKE_INSTALL_BINDIR}/tagwright-cli)
if(TAGWRIGHT_BUILD_UI)
  list(APPEND programs ${CMAKE_INSTALL_BINDIR}/tagwright)
endif()
install(CODE "foreach(program ${programs})
                execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                                        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${program}\"
                                COMMAND_ERROR_IS_FATAL ANY)
              endforeach()"
        COMPONENT debian EXCLUDE_FROM_ALL)
set(CPACK_INSTALL_CMAKE_PROJECTS
  "${PROJECT_BINARY_DIR};${PROJECT_NAME};ALL;/"
  "${PROJECT_BINARY_DIR};${PROJECT_NAME};debian;/")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tagwright)
set(CPACK_PACKAGE_VENDOR "The Tagwright developers")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TAGWRIGHT_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${TAGWRIGHT_DEBIAN_REVISION})
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TAGWRIGHT_HOMEPAGE})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "turn the formatting of documents into BBCode tags")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Tagwright turns the visual formatting of a document (bold, italic, point size,\n"
  "text color) into bracket tags such as [b]text[/b], following the rules of a\n"
  "plain-text rules file, Format.ini, or of a shipped forum dialect (phpBB,\n"
  "vBulletin, XenForo, SMF, MyBB, Steam, Nexus Mods). It reads RTF, DOCX, ODT,\n"
  "flat ODT, HTML and plain text. The package holds the desktop program tagwright\n"
  "and the batch program tagwright-cli.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link come from dpkg-shlibdeps; Qt loads its platform plugins at
# run time, so the window needs them named.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(TAGWRIGHT_BUILD_UI)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)
endif()
include(CPack)
