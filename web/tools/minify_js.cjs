// The page's script with its local names shortened and its code compacted (Debian's terser), in place:
// a sixth fewer bytes to fetch and parse on a slow phone than emscripten's own minifying leaves. Names
// at the top level and properties stay, since the page's scripts and the tests reach them by name.
// With scripts after the file's name, the file is made of them, in their order.
//
//   NODE_PATH=/usr/share/nodejs node minify_js.cjs FILE.js [SCRIPT.js...]
const { readFileSync, writeFileSync } = require('node:fs');
const { minify } = require('terser');

const [file, ...scripts] = process.argv.slice(2);
if (!file) {
  console.error('usage: node minify_js.cjs FILE.js [SCRIPT.js...]');
  process.exit(2);
}
Promise.resolve()
  .then(() => (scripts.length ? scripts : [file]).map((script) => readFileSync(script, 'utf8')).join('\n'))
  .then((source) => minify(source, { ecma: 2017, mangle: true, compress: { passes: 2 } }))
  .then((result) => writeFileSync(file, result.code))
  .catch((error) => {
    console.error(`minify_js: ${file}: ${error.message}`);
    process.exit(1);
  });
