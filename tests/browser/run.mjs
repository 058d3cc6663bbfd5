// Runs the browser suite's cases against a built site.
//   node run.mjs [--site DIR] [CASE ...]      (default: build/web/site, every case)
// Prints one line per case and exits non-zero when one failed.
import path from 'node:path';
import {cases} from './cases.mjs';
import {launch, root, serve} from './harness.mjs';

const args = process.argv.slice(2);
let site = path.join(root, 'build/web/site');
const names = [];
for (let i = 0; i < args.length; ++i) {
  if (args[i] === '--site') site = path.resolve(args[++i]);
  else names.push(args[i]);
}
for (const n of names) if (!cases[n]) {
  console.error(`run.mjs: no case '${n}' (cases: ${Object.keys(cases).join(', ')})`);
  process.exit(2);
}

const server = await serve(site);
let browser, close;
try {
  ({browser, close} = await launch());
} catch (e) {
  server.stop();
  throw e;
}
let failed = 0;
try {
  for (const name of names.length ? names : Object.keys(cases)) {
    const context = await browser.createBrowserContext();
    const started = Date.now();
    try {
      await cases[name]({context, url: server.url});
      console.log(`ok    ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
    } catch (e) {
      ++failed;
      console.log(`FAIL  ${name}: ${e.stack || e}`);
    } finally {
      await context.close();
    }
  }
} finally {
  await close();
  server.stop();
}
process.exit(failed ? 1 : 0);
