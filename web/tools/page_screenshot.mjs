// The README's pictures of the page: headless chromium on the page with a game under way, saved as PNGs:
// on a desktop at the topic menu (two names typed, a stake), and on a phone in portrait, with the keys on
// the page at the second name. Usage: node web/tools/page_screenshot.mjs DESKTOP.png PHONE.png
import { launchBrowser, launchDevice, servePage } from '../tests/lib/browser.mjs';
import { openGame, press, pressesOf, waitIdle } from '../tests/lib/game_page.mjs';

const [desktopOut, phoneOut] = process.argv.slice(2);
if (!desktopOut || !phoneOut) {
  console.error('usage: node web/tools/page_screenshot.mjs DESKTOP.png PHONE.png');
  process.exit(2);
}
const server = await servePage();
const browser = await launchBrowser();
const phone = await launchDevice({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true,
                                   hasTouch: true });
try {
  const page = await openGame(browser.context, server);
  await page.setViewportSize({ width: 1000, height: 1000 });
  await press(page, pressesOf('n gbh<enter> nuho<enter> 25<enter>'));
  await waitIdle(page);
  await page.screenshot({ path: desktopOut, fullPage: true });
  console.log(desktopOut);

  const phonePage = await openGame(phone.context, server);
  for (const key of ['n', 'g', 'b', 'h', '<enter>', 'n', 'u']) {
    const seen = await phonePage.evaluate(() => window.chidon.keysSeen);
    await phonePage.locator(`#keys [data-key="${key}"]`).tap();
    await phonePage.waitForFunction((n) => window.chidon.keysSeen === n, seen + 1);
  }
  await waitIdle(phonePage);
  await phonePage.screenshot({ path: phoneOut });
  console.log(phoneOut);
} finally {
  await phone.close();
  await browser.close();
  await server.close();
}
