// The served page without the comments of page.html, which are for whoever edits it (half a kilobyte
// gzipped of the page's first load), in place.
//
//   node strip_html_comments.mjs FILE.html
import { readFileSync, writeFileSync } from 'node:fs';

const [file] = process.argv.slice(2);
if (!file) {
  console.error('usage: node strip_html_comments.mjs FILE.html');
  process.exit(2);
}
try {
  writeFileSync(file, readFileSync(file, 'utf8').replace(/[ \t]*<!--[\s\S]*?-->\n?/g, ''));
} catch (error) {
  console.error(`strip_html_comments: ${file}: ${error.message}`);
  process.exit(1);
}
