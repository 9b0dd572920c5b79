// The README's picture of the page: headless chromium on the page with a game under way (two names typed,
// a stake, the topic menu), saved as a PNG. Usage: node web/tools/page_screenshot.mjs OUT.png
import { launchBrowser, servePage } from '../tests/lib/browser.mjs';
import { openGame, press, pressesOf, waitIdle } from '../tests/lib/game_page.mjs';

const out = process.argv[2];
if (!out) {
  console.error('usage: node web/tools/page_screenshot.mjs OUT.png');
  process.exit(2);
}
const server = await servePage();
const browser = await launchBrowser();
try {
  const page = await openGame(browser.context, server);
  await page.setViewportSize({ width: 1000, height: 1000 });
  await press(page, pressesOf('n gbh<enter> nuho<enter> 25<enter>'));
  await waitIdle(page);
  await page.screenshot({ path: out, fullPage: true });
  console.log(out);
} finally {
  await browser.close();
  await server.close();
}
