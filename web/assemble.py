#!/usr/bin/env python3
"""Builds the one-file page and the site from the page's parts and the compiled core.

The page holds everything inline: its words, its style, the core (its WebAssembly embedded), its
script and its icon, with a Content-Security-Policy that lets in only those inline parts, by
their hashes. The words come from the core's own texts (page-texts.json, which the built core
writes), so that they stand in the page before any script runs and are written once, in C++.
The site is the same page as index.html with a manifest and a service worker, and the icon as
SVG and PNG. The zip's members have fixed times, modes and order, so that a build of
the same sources gives the same bytes.

Usage: assemble.py SOURCE_DIR CORE_JS PAGE_TEXTS ICON_SVG ICON_192 ICON_512 VERSION PAGE_OUT ZIP_OUT
"""
import base64
import hashlib
import html
import json
import os
import re
import sys
import time
import zipfile

SITE_REGISTRATION = ('if ("serviceWorker" in navigator) '
                     'navigator.serviceWorker.register("sw.js", { updateViaCache: "none" });')


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


# A place for one of the core's texts: @text:KEY@, or @text:KEY.N@ for the Nth of a list.
TEXT_MARKER = re.compile(r"@text:(\w+)(?:\.(\d+))?@")


def fill_texts(template, texts, escape, used):
    """The template with each text marker replaced by its text, escaped by `escape`; a list of
    lines, such as the advice, stands as one text with a line end between two lines."""
    def text(match):
        key, index = match.group(1), match.group(2)
        if key not in texts:
            sys.exit(f"assemble.py: the core has no text {key}")
        value = texts[key]
        if index is not None:
            value = value[int(index)]
        elif isinstance(value, list):
            value = "\n".join(value)
        if not isinstance(value, str):
            sys.exit(f"assemble.py: the text {match.group(0)} is not one string")
        used.add(key)
        return escape(value)
    return TEXT_MARKER.sub(text, template)


def json_string_content(text):
    return json.dumps(text, ensure_ascii=False)[1:-1]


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
        # The manifest and the worker come from the site itself. WebKit knows no manifest-src
        # and logs an error for it, so the default admits the site's own files, and every
        # other kind of fetch but those two is refused by name. The page asks nothing of the
        # network, but a host's robots.txt is read from inside the page, so connections may go
        # to the site itself, which already has the page, and to no other origin.
        policy[0] = "default-src 'self'"
        policy += [f"{kind}-src 'none'" for kind in ("font", "media", "object", "frame")]
        policy += ["connect-src 'self'", "worker-src 'self'"]
    site_head = ""
    if site:
        site_head = ('<link rel="manifest" href="manifest.webmanifest">\n'
                     '<link rel="apple-touch-icon" href="icon-192.png">\n'
                     '<meta name="theme-color" content="#c8661e">\n'
                     f"<script>{SITE_REGISTRATION}</script>\n")
    icon_uri = "data:image/svg+xml;base64," + base64.b64encode(icon.encode()).decode()
    document = template
    for key, value in (("@CSP@", "; ".join(policy)), ("@ICON@", icon_uri),
                       ("@SITE_HEAD@", site_head), ("@STYLE@", style)):
        document = document.replace(key, value)
    # The scripts last: their text is not searched for the other markers.
    core, script = scripts
    head, rest = document.split("@CORE@")
    middle, tail = rest.split("@SCRIPT@")
    return head + core + middle + script + tail


def main():
    (source, core_js, page_texts, icon_svg, icon_192, icon_512, version, page_out,
     zip_out) = sys.argv[1:]
    with open(page_texts, encoding="utf-8") as f:
        texts = json.load(f)
    used = set()
    template = fill_texts(read(os.path.join(source, "page.html")), texts, html.escape, used)
    manifest = fill_texts(read(os.path.join(source, "manifest.webmanifest")), texts,
                          json_string_content, used)
    if unused := sorted(texts.keys() - used):
        sys.exit("assemble.py: the page shows none of the core's texts " + ", ".join(unused))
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
        ("manifest.webmanifest", manifest.encode()),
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
