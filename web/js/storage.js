// The user's files: IndexedDB, one record per file (its bytes, or null for
// a shipped file the user removed), each change written in one
// transaction, so that a closed tab keeps the last saved state whole.
// Other tabs of the site hear of each change on a BroadcastChannel.

const DB_NAME = 'tellora';
const STORE = 'files';
const CHANNEL = 'tellora-files';

export function openDb() {
  return new Promise((resolve, reject) => {
    let req;
    try {
      req = indexedDB.open(DB_NAME, 1);
    } catch (e) {
      reject(e);
      return;
    }
    req.onupgradeneeded = () => req.result.createObjectStore(STORE);
    req.onsuccess = () => resolve(req.result);
    req.onerror = () => reject(req.error);
  });
}

// Every stored file: a Map of name to bytes (or null).
export async function loadUserFiles(db) {
  const files = new Map();
  if (!db) return files;
  await new Promise((resolve, reject) => {
    const tx = db.transaction(STORE, 'readonly');
    const req = tx.objectStore(STORE).openCursor();
    req.onsuccess = () => {
      const c = req.result;
      if (!c) return;
      files.set(c.key, c.value === null ? null : new Uint8Array(c.value));
      c.continue();
    };
    tx.oncomplete = resolve;
    tx.onerror = () => reject(tx.error);
  });
  return files;
}

// Writes [name, bytes | null | undefined] pairs (undefined removes the
// record) in one durable transaction.
export function storeChanges(db, changes) {
  return new Promise((resolve, reject) => {
    if (!db) {
      reject(new Error('this browser gives the page no storage'));
      return;
    }
    let tx;
    try {
      tx = db.transaction(STORE, 'readwrite', { durability: 'strict' });
    } catch (e) {
      reject(e);
      return;
    }
    const store = tx.objectStore(STORE);
    for (const [name, data] of changes) {
      if (data === undefined) store.delete(name);
      else store.put(data === null ? null : data.slice().buffer, name);
    }
    tx.oncomplete = resolve;
    tx.onerror = () => reject(tx.error);
    tx.onabort = () => reject(tx.error || new Error('the browser refused to store the file'));
  });
}

// The channel on which tabs of the site tell each other which files they
// stored; `heard(names)` is called for another tab's changes. Null where
// the browser has no BroadcastChannel.
export function changesChannel(heard) {
  if (typeof BroadcastChannel === 'undefined') return null;
  const ch = new BroadcastChannel(CHANNEL);
  ch.onmessage = (e) => {
    if (e.data && Array.isArray(e.data.names)) heard(e.data.names);
  };
  return { told: (names) => ch.postMessage({ names }) };
}

export function sameBytes(a, b) {
  if (!a || !b || a.length !== b.length) return false;
  for (let i = 0; i < a.length; i++) if (a[i] !== b[i]) return false;
  return true;
}
