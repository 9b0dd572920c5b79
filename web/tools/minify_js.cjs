// The page's script with its local names shortened and its code compacted (Debian's terser), in place:
// a sixth fewer bytes to fetch and parse on a slow phone than emscripten's own minifying leaves. Names
// at the top level and properties stay, since the page's scripts and the tests reach them by name.
//
//   NODE_PATH=/usr/share/nodejs node minify_js.cjs FILE.js
const { readFileSync, writeFileSync } = require('node:fs');
const { minify } = require('terser');

const [file] = process.argv.slice(2);
if (!file) {
  console.error('usage: node minify_js.cjs FILE.js');
  process.exit(2);
}
minify(readFileSync(file, 'utf8'), { ecma: 2017, mangle: true, compress: { passes: 2 } })
  .then((result) => writeFileSync(file, result.code))
  .catch((error) => {
    console.error(`minify_js: ${file}: ${error.message}`);
    process.exit(1);
  });
