// Serves a folder over HTTP: `node serve.mjs FOLDER [PORT] [HOST]` (127.0.0.1 by default;
// 0.0.0.0 lets a phone on the same network open the page). Also imported by the browser test,
// which serves a new build by pointing the server's `folder` at another page folder.
import {createServer} from 'node:http';
import {readFile} from 'node:fs/promises';
import {extname, join, normalize} from 'node:path';
import {pathToFileURL} from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

export function serve(folder, port = 0, host = '127.0.0.1') {
  const server = createServer(async (request, response) => {
    const root = server.folder;
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    const file = join(root, path.endsWith('/') ? path + 'index.html' : path);
    if (!file.startsWith(root)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, {
        'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
      });
      response.end(body);
    } catch {
      response.writeHead(404).end('not found');
    }
  });
  server.folder = folder;
  return new Promise((resolve) => server.listen(port, host, () => resolve(server)));
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [folder, port = '8080', host = '127.0.0.1'] = process.argv.slice(2);
  const server = await serve(normalize(folder), Number(port), host);
  const {port: bound} = server.address();
  console.log(`driftgame: serving ${folder} on http://${host}:${bound}/ (Ctrl+C stops)`);
}
