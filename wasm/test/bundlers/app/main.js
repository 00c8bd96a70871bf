// The app a user would write: the package imported by its name, used on the page and in a
// module worker and a classic worker, each found by the bundler from new URL(..., import.meta.url).
import { load } from 'ormgradient23';

import { compute } from './compute.js';

function fromWorker(worker) {
  return new Promise((resolve) => {
    worker.onmessage = (event) => resolve(event.data);
    worker.onerror = (event) => resolve({ error: event.message ?? 'the worker failed' });
  });
}

async function run() {
  const page = compute(await load());
  const moduleWorker = await fromWorker(new Worker(new URL('./worker.js', import.meta.url), { type: 'module' }));
  const classicWorker = await fromWorker(new Worker(new URL('./classic-worker.js', import.meta.url)));
  return { page, moduleWorker, classicWorker };
}

run().then((results) => { document.body.dataset.results = JSON.stringify(results); },
  (error) => { document.body.dataset.results = JSON.stringify({ error: String(error?.stack ?? error) }); });
