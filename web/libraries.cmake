# SPDX-License-Identifier: MIT
# zlib, expat, libzip and libxml2 for the web build, built once from Debian's source packages into
# the build folder (web/build-libraries.sh), then found there like the system's libraries natively.
set(TAGWRIGHT_WEB_LIBRARIES ${CMAKE_BINARY_DIR}/libraries/prefix)
execute_process(COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/build-libraries.sh ${CMAKE_BINARY_DIR}
                RESULT_VARIABLE libraries_failed)
if(libraries_failed)
  message(FATAL_ERROR "The web build's libraries could not be built (web/build-libraries.sh)")
endif()
list(APPEND CMAKE_PREFIX_PATH ${TAGWRIGHT_WEB_LIBRARIES})
list(APPEND CMAKE_FIND_ROOT_PATH ${TAGWRIGHT_WEB_LIBRARIES})
set(ENV{PKG_CONFIG_LIBDIR} ${TAGWRIGHT_WEB_LIBRARIES}/lib/pkgconfig)
