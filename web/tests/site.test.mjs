// The site from its zip on a server at 127.0.0.1: the manifest, the service worker, and the
// page still working once the server is gone.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { extname, join } from "node:path";
import { after, before, test } from "node:test";

import { pageResultLine } from "./answers.mjs";
import { browserName, consoleErrorsOnLoad, launch, shown, typeAnswers } from "./browsers.mjs";

const types = {
  ".html": "text/html; charset=utf-8",
  ".webmanifest": "application/manifest+json",
  ".js": "text/javascript",
  ".svg": "image/svg+xml",
  ".png": "image/png",
};

const site = mkdtempSync(join(tmpdir(), "winding-length-site-"));
execFileSync("unzip", ["-q", process.env.WEB_SITE, "-d", site]);

// A static host, as any would serve the unpacked zip.
const sockets = new Set();
const server = createServer((request, response) => {
  const path = new URL(request.url, "http://host").pathname;
  const file = path === "/" ? "index.html" : path.slice(1);
  try {
    const body = readFileSync(join(site, file));
    response.writeHead(200, { "Content-Type": types[extname(file)] ?? "application/octet-stream" });
    response.end(body);
  } catch {
    response.writeHead(404);
    response.end();
  }
});
server.on("connection", (socket) => {
  sockets.add(socket);
  socket.on("close", () => sockets.delete(socket));
});

let session;
let page;
let origin;
const requests = [];

before(async () => {
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  origin = `http://127.0.0.1:${server.address().port}`;
  session = await launch();
  page = await session.browser.newPage();
  page.on("request", (request) => requests.push(request.url()));
  await page.goto(`${origin}/`);
  await page.waitForSelector("html[data-ready]");
});

after(async () => {
  await session?.close();
  server.close();
  rmSync(site, { recursive: true, force: true });
});

test(`the site logs no error to the console while it loads, its worker new, in ${browserName}`, async () => {
  // A browser of its own, which has never seen the site.
  const own = await launch();
  try {
    assert.deepEqual(await consoleErrorsOnLoad(own, `${origin}/`), []);
  } finally {
    await own.close();
  }
});

test(`the service worker takes the page and caches this version's files in ${browserName}`, async () => {
  const controlled = await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (navigator.serviceWorker.controller) return true;
    return new Promise((resolve) => {
      navigator.serviceWorker.addEventListener("controllerchange", () => resolve(true));
    });
  });
  assert.equal(controlled, true);
  const cached = await page.evaluate(async () => {
    const names = await caches.keys();
    const cache = await caches.open(names[0]);
    const files = (await cache.keys()).map((request) => new URL(request.url).pathname);
    return { names, files: files.sort() };
  });
  assert.deepEqual(cached, {
    names: [`winding-length-${process.env.WEB_VERSION}`],
    files: ["/", "/icon-192.png", "/icon-512.png", "/icon.svg", "/index.html", "/manifest.webmanifest"],
  });
});

if (browserName === "chromium") {
  test("the manifest is read with no error and the site can be installed", async () => {
    const devtools = await page.createCDPSession();
    const { errors, data } = await devtools.send("Page.getAppManifest");
    assert.deepEqual(errors, []);
    const manifest = JSON.parse(data);
    assert.equal(manifest.lang, "ru");
    assert.match(manifest.name, /провод/);
    const { installabilityErrors } = await devtools.send("Page.getInstallabilityErrors");
    assert.deepEqual(installabilityErrors, []);
  });
}

test(`the site's policy lets no connection go to another origin in ${browserName}`, async () => {
  // The same server under another name: only the policy can tell the two apart.
  const elsewhere = `http://localhost:${new URL(origin).port}/manifest.webmanifest`;
  const outcome = await page.evaluate(async (elsewhere) => {
    const violation = new Promise((resolve) => {
      document.addEventListener("securitypolicyviolation", (event) =>
        resolve([event.effectiveDirective, new URL(event.blockedURI).origin]),
      );
    });
    const attempt = (url) =>
      fetch(url, { mode: "no-cors" }).then(
        () => "fetched",
        () => "refused",
      );
    const own = await attempt("robots.txt");
    const other = await attempt(elsewhere);
    const none = new Promise((resolve) => setTimeout(() => resolve([]), 1000));
    return { own, elsewhere: other, violation: await Promise.race([violation, none]) };
  }, elsewhere);
  assert.deepEqual(outcome, {
    own: "fetched",
    elsewhere: "refused",
    violation: ["connect-src", new URL(elsewhere).origin],
  });
});

test(`a new release's site replaces the cached page at the next visit online in ${browserName}`, async () => {
  // The next release on the host: its worker names another version, its page differs.
  const next = `winding-length-${process.env.WEB_VERSION}-next`;
  const rewrite = (file, from, to) => {
    const path = join(site, file);
    const text = readFileSync(path, "utf8");
    assert.ok(text.includes(from), `${file} holds ${from}`);
    writeFileSync(path, text.replace(from, to));
  };
  rewrite("sw.js", `"winding-length-${process.env.WEB_VERSION}"`, `"${next}"`);
  rewrite("index.html", "<main>", '<main data-release="next">');
  // The visit shows the cached page; the browser meanwhile fetches the new worker, which fills
  // its own cache and drops the old one.
  await page.reload();
  await page.waitForFunction(
    async (name) => JSON.stringify(await caches.keys()) === JSON.stringify([name]),
    { polling: 100 },
    next,
  );
  await page.reload();
  await page.waitForSelector("html[data-ready]");
  assert.equal(await page.$eval("main", (main) => main.dataset.release), "next");
});

test(`the page works offline after a reload in ${browserName}`, async () => {
  await new Promise((resolve) => {
    server.close(resolve);
    for (const socket of sockets) socket.destroy();
  });
  await page.reload();
  await page.waitForSelector("html[data-ready]");
  await typeAnswers(page, ["20", "60", "0.5"]);
  assert.equal((await shown(page)).result, pageResultLine("2.512"));
});

test(`the site asks for nothing beyond its own origin in ${browserName}`, () => {
  assert.ok(requests.some((url) => url.startsWith(`${origin}/`)));
  const elsewhere = requests.filter((url) => !url.startsWith(`${origin}/`) && !url.startsWith("data:"));
  assert.deepEqual(elsewhere, []);
});
