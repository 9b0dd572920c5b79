# build-web/site/: only the files a site needs, with the manifest (its name and description the page's
# own, from page.html) and the service worker that keeps them, whose version is a digest of those files
# (so a new page is a new version):
#   cmake -DBUILD=build-web -DSOURCE=web -DSITE=build-web/site -P web/site.cmake
set(built index.html index.js index.wasm chidon-192.png chidon-512.png)
# The converter of question sets, loaded when a set is opened with the page's scripts of sets, fribidi's
# licence, which it carries, and the bundled set as a .chidon, which the page's editor starts from.
list(APPEND built chidon-sets-page.js chidon-sets.js chidon-sets.wasm fribidi-COPYING.txt bundled.chidon)
file(MAKE_DIRECTORY ${SITE})
file(READ ${SOURCE}/page.html page)
string(REGEX MATCH "<title>([^<]*)</title>" found "${page}")
set(NAME "${CMAKE_MATCH_1}")
string(REGEX MATCH "data-name=\"appDescription\">([^<]*)<" found "${page}")
set(DESCRIPTION "${CMAKE_MATCH_1}")
configure_file(${SOURCE}/chidon.webmanifest ${BUILD}/chidon.webmanifest @ONLY)
set(digests "")
set(files "'./'")
foreach(name ${built} chidon.webmanifest)
  set(from ${BUILD}/${name})
  file(COPY_FILE ${from} ${SITE}/${name} ONLY_IF_DIFFERENT)
  file(SHA256 ${from} digest)
  string(APPEND digests "${digest}")
  string(APPEND files ", '${name}'")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 VERSION)
set(FILES "${files}")
configure_file(${SOURCE}/service_worker.js ${SITE}/chidon-sw.js @ONLY)
