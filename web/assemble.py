#!/usr/bin/env python3
"""Builds the one-file page and the site from the page's parts and the compiled core.

The page holds everything inline: its style, the core (its WebAssembly embedded), its script
and its icon, with a Content-Security-Policy that lets in only those inline parts, by their
hashes. The site is the same page as index.html with a manifest and a service worker, and the
icon as SVG and PNG. The zip's members have fixed times, modes and order, so that a build of
the same sources gives the same bytes.

Usage: assemble.py SOURCE_DIR CORE_JS ICON_SVG ICON_192 ICON_512 VERSION PAGE_OUT ZIP_OUT
"""
import base64
import hashlib
import os
import sys
import time
import zipfile

SITE_REGISTRATION = ('if ("serviceWorker" in navigator) '
                     'navigator.serviceWorker.register("sw.js", { updateViaCache: "none" });')


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def digest(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode()).digest()).decode() + "'"


def page(template, style, scripts, icon, site):
    """The page, with the site's head elements when `site`."""
    head_scripts = [SITE_REGISTRATION] if site else []
    policy = [
        "default-src 'none'",
        "script-src " + " ".join(digest(s) for s in head_scripts + scripts) + " 'wasm-unsafe-eval'",
        "style-src " + digest(style),
        "img-src data:" + (" 'self'" if site else ""),
        "base-uri 'none'",
        "form-action 'none'",
    ]
    if site:
        policy += ["manifest-src 'self'", "worker-src 'self'"]
    site_head = ""
    if site:
        site_head = ('<link rel="manifest" href="manifest.webmanifest">\n'
                     '<link rel="apple-touch-icon" href="icon-192.png">\n'
                     '<meta name="theme-color" content="#c8661e">\n'
                     f"<script>{SITE_REGISTRATION}</script>\n")
    icon_uri = "data:image/svg+xml;base64," + base64.b64encode(icon.encode()).decode()
    html = template
    for key, value in (("@CSP@", "; ".join(policy)), ("@ICON@", icon_uri),
                       ("@SITE_HEAD@", site_head), ("@STYLE@", style)):
        html = html.replace(key, value)
    # The scripts last: their text is not searched for the other markers.
    core, script = scripts
    head, rest = html.split("@CORE@")
    middle, tail = rest.split("@SCRIPT@")
    return head + core + middle + script + tail


def main():
    source, core_js, icon_svg, icon_192, icon_512, version, page_out, zip_out = sys.argv[1:]
    template = read(os.path.join(source, "page.html"))
    style = read(os.path.join(source, "page.css"))
    scripts = [read(core_js), read(os.path.join(source, "page.js"))]
    if any("</script" in s for s in scripts):
        sys.exit("assemble.py: a script holds </script and cannot stand inline")
    icon = read(icon_svg)

    with open(page_out, "w", encoding="utf-8", newline="\n") as f:
        f.write(page(template, style, scripts, icon, site=False))

    epoch = int(os.environ.get("SOURCE_DATE_EPOCH", "315532800"))
    # Zip times are local times without a zone; the commit's UTC time is the same everywhere.
    stamp = time.gmtime(max(epoch, 315532800))[:6]
    members = [
        ("index.html", page(template, style, scripts, icon, site=True).encode()),
        ("manifest.webmanifest", read(os.path.join(source, "manifest.webmanifest")).encode()),
        ("sw.js", read(os.path.join(source, "sw.js")).replace("@VERSION@", version).encode()),
        ("icon.svg", icon.encode()),
    ]
    for name, path in (("icon-192.png", icon_192), ("icon-512.png", icon_512)):
        with open(path, "rb") as f:
            members.append((name, f.read()))
    with zipfile.ZipFile(zip_out, "w") as archive:
        for name, data in members:
            info = zipfile.ZipInfo(name, date_time=stamp)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o100644 << 16
            info.create_system = 3
            archive.writestr(info, data, compresslevel=9)


main()
