// The page opened from file://, one classic script with the module inlined: no fetch, no
// import.meta.
import { load } from 'ormgradient23';

import { compute } from './compute.js';

load().then((og) => { document.body.dataset.results = JSON.stringify({ page: compute(og) }); },
  (error) => { document.body.dataset.results = JSON.stringify({ error: String(error) }); });
