#!/usr/bin/env node
// Serves the web edition's folder of static files as any web server would:
// the right types, compressed when the browser accepts it, and validators so
// that a second visit re-downloads nothing. Stops on Ctrl-C or SIGTERM.
//
//   node serve.js DIR [--port N] [--host H]
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml',
  '.png': 'image/png', '.bin': 'application/octet-stream',
};

// A server of the folder `root` (not yet listening); `stats` counts the
// requests answered with a body and the bytes sent. `plain`: as a server
// that sends no Cache-Control (only Last-Modified, and 304 for an
// unchanged If-Modified-Since), whose files a browser keeps as fresh as
// their age suggests.
function createServer(root, stats = { requests: 0, bytes: 0 }, { plain = false } = {}) {
  root = path.resolve(root);
  const cache = new Map();
  const load = (file) => {
    const st = fs.statSync(file);
    const key = file + ':' + st.mtimeMs + ':' + st.size;
    let e = cache.get(file);
    if (!e || e.key !== key) {
      const body = fs.readFileSync(file);
      const etag = '"' + st.size.toString(16) + '-' + Math.floor(st.mtimeMs).toString(16) + '"';
      e = { key, body, gzip: zlib.gzipSync(body, { level: 9 }), etag };
      cache.set(file, e);
    }
    return e;
  };
  return http.createServer((req, res) => {
    let p;
    try {
      p = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    } catch (err) {
      res.writeHead(400);
      res.end();
      return;
    }
    if (p.endsWith('/')) p += 'index.html';
    const file = path.join(root, path.normalize(p));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404, { 'Content-Type': 'text/plain' });
      res.end('not found\n');
      return;
    }
    const e = load(file);
    if (plain) {
      const modified = new Date(Math.floor(fs.statSync(file).mtimeMs / 1000) * 1000);
      const plainHeaders = { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Last-Modified': modified.toUTCString() };
      const since = Date.parse(req.headers['if-modified-since'] || '');
      if (!Number.isNaN(since) && modified.getTime() <= since) {
        res.writeHead(304, plainHeaders);
        res.end();
        return;
      }
      plainHeaders['Content-Length'] = e.body.length;
      res.writeHead(200, plainHeaders);
      stats.requests++;
      stats.bytes += e.body.length;
      res.end(req.method === 'HEAD' ? undefined : e.body);
      return;
    }
    const headers = {
      'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      ETag: e.etag,
      'Cache-Control': 'no-cache',
      Vary: 'Accept-Encoding',
    };
    if (req.headers['if-none-match'] === e.etag) {
      res.writeHead(304, headers);
      res.end();
      return;
    }
    const gz = /\bgzip\b/.test(req.headers['accept-encoding'] || '');
    if (gz) headers['Content-Encoding'] = 'gzip';
    const body = gz ? e.gzip : e.body;
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    stats.requests++;
    stats.bytes += body.length;
    res.end(req.method === 'HEAD' ? undefined : body);
  });
}

module.exports = { createServer };

if (require.main === module) {
  const args = process.argv.slice(2);
  let root = null;
  let port = 8080;
  let host = '127.0.0.1';
  for (let i = 0; i < args.length; i++) {
    if (args[i] === '--port') port = Number(args[++i]);
    else if (args[i] === '--host') host = args[++i];
    else root = args[i];
  }
  if (!root || !Number.isInteger(port) || port <= 0 || port > 65535) {
    console.error('usage: serve.js DIR [--port N] [--host H]');
    process.exit(2);
  }
  const server = createServer(root);
  server.listen(port, host, () => console.log(`Tellora's web edition: http://${host}:${port}/ (Ctrl-C stops it)`));
  const stop = () => {
    server.close(() => process.exit(0));
    if (server.closeAllConnections) server.closeAllConnections();
    setTimeout(() => process.exit(0), 500).unref();
  };
  process.on('SIGINT', stop);
  process.on('SIGTERM', stop);
}
