// Lighthouse, as bench/package-lock.json pins it, on the site from its zip served at 127.0.0.1,
// in Debian's Chromium, as a phone ("mobile") and as a desktop. Prints JSON: for each, the four
// categories' scores (0 to 100) and the audits that failed; bench/run reports it.
// Usage: node bench/lighthouse.mjs SITE.zip
import { execFile, execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { gzipSync } from "node:zlib";
import { dirname, extname, join } from "node:path";
import { fileURLToPath } from "node:url";

const lighthouse = join(dirname(fileURLToPath(import.meta.url)), "node_modules", "lighthouse", "cli", "index.js");
const types = {
  ".html": "text/html; charset=utf-8",
  ".webmanifest": "application/manifest+json",
  ".js": "text/javascript",
  ".svg": "image/svg+xml",
  ".png": "image/png",
};

const site = mkdtempSync(join(tmpdir(), "winding-length-lighthouse-"));
execFileSync("unzip", ["-q", process.argv[2], "-d", site]);
// The unpacked zip as a static host serves it, compressed for a browser that takes gzip.
const server = createServer((request, response) => {
  const path = new URL(request.url, "http://host").pathname;
  const file = path === "/" ? "index.html" : path.slice(1);
  try {
    const body = readFileSync(join(site, file));
    const gzip = /\bgzip\b/.test(request.headers["accept-encoding"] ?? "");
    response.writeHead(200, {
      "Content-Type": types[extname(file)] ?? "application/octet-stream",
      ...(gzip ? { "Content-Encoding": "gzip" } : {}),
    });
    response.end(gzip ? gzipSync(body) : body);
  } catch {
    response.writeHead(404);
    response.end();
  }
});

function run(url, formFactor) {
  const chromeFlags = ["--headless=new", "--disable-gpu", ...(process.getuid() === 0 ? ["--no-sandbox"] : [])];
  const args = [lighthouse, url, "--output=json", "--output-path=stdout", "--quiet", `--chrome-flags=${chromeFlags.join(" ")}`];
  if (formFactor === "desktop") args.push("--preset=desktop");
  return new Promise((resolve, reject) => {
    execFile(
      process.execPath,
      args,
      { env: { ...process.env, CHROME_PATH: "/usr/bin/chromium" }, maxBuffer: 64 << 20 },
      (error, stdout, stderr) => (error ? reject(new Error(`lighthouse ${formFactor}: ${stderr}`)) : resolve(JSON.parse(stdout))),
    );
  });
}

// An audit fails when it is scored and below full marks; informative and manual ones are not.
function summary(report) {
  const scores = Object.fromEntries(
    Object.values(report.categories).map(({ title, score }) => [title, Math.round(score * 100)]),
  );
  const failed = Object.values(report.audits)
    .filter(({ score, scoreDisplayMode }) => ["binary", "numeric", "metricSavings"].includes(scoreDisplayMode) && score !== null && score < 1)
    .map(({ id, title, score, displayValue, explanation }) => ({ id, title, score, displayValue, explanation }));
  return { version: report.lighthouseVersion, scores, failed };
}

try {
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const url = `http://127.0.0.1:${server.address().port}/`;
  const results = {};
  for (const formFactor of ["mobile", "desktop"]) results[formFactor] = summary(await run(url, formFactor));
  console.log(JSON.stringify(results));
} finally {
  server.close();
  rmSync(site, { recursive: true, force: true });
}
