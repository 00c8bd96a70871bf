// A module worker of the app.
import { load } from 'ormgradient23';

import { compute } from './compute.js';

load().then((og) => postMessage(compute(og)), (error) => postMessage({ error: String(error) }));
