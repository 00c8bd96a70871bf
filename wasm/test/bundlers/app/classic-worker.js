// A classic worker of the app: the bundler makes it one script, with no import statement left.
import { load } from 'ormgradient23';

import { compute } from './compute.js';

load().then((og) => postMessage(compute(og)), (error) => postMessage({ error: String(error) }));
