// The README's phone pictures, taken in headless Chromium on a phone's screen: the choice
// screen, and a Hide match a few seconds in with the controlled agent running.
//   node screenshots.mjs FOLDER     writes web-choice.png and web-hide.png
import path from 'node:path';
import {controlPoint, dump, launch, openGame, root, serve, touch, until} from './harness.mjs';

// Half the phone's pixels: enough to see, small in the repository.
const half = {x: 0, y: 0, width: 360, height: 780, scale: 0.5};
const folder = path.resolve(process.argv[2] || path.join(root, 'docs/screenshots'));
const server = await serve(path.join(root, 'build/web/site'));
const {browser, close} = await launch();
try {
  const context = await browser.createBrowserContext();
  const {page, cdp} = await openGame(context, server.url);
  await until(page, 'the choice screen to settle', (s) => s.frame > 20);
  await page.screenshot({path: path.join(folder, 'web-choice.png'), clip: half});
  const t = touch(cdp);
  await t.tap(controlPoint(await dump(page), 'HideButton'));
  const start = await until(page, 'the Hide match', (s) => s.game?.mode === 'Play' && s.characters?.controlled?.active);
  const anchor = {x: 180, y: 470, id: 1};
  await t.start([anchor]);
  await t.move([{...anchor, x: 200, y: 430}]);
  await until(page, 'a few seconds of the match', (s) => s.time > start.time + 4);
  await page.screenshot({path: path.join(folder, 'web-hide.png'), clip: half});
  await t.end([]);
} finally {
  await close();
  server.stop();
}
