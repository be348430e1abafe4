#!/usr/bin/env python3
"""Check the help pages and the help viewer's pictures.

Usage: check_links.py [FOLDER]

FOLDER holds the "Help" and "Bmps" folders: the source folder help/ or the
build's bin/ folder (default: help/ of this source tree). The check fails
(exit status 1, one line per fault) when
- a page that a window opens, or the contents page, is missing;
- a link or picture reference in any page names no existing file (letter
  case counts: the program runs on a case-sensitive file system), or names
  an anchor the target page does not have, or points outside the folder;
- the contents page does not link to every page, or a page has no link back
  to the contents page;
- a page has no title;
- one of the two search-button pictures is missing or is not a BMP picture.
"""
import os
import re
import struct
import sys
from html.parser import HTMLParser
from urllib.parse import unquote, urlsplit

CONTENTS = "Index.Htm"

# Page file names the program passes to its help viewer (Help buttons and
# the topic index). They are fixed file names, letter case and blanks included.
WINDOW_PAGES = [
    "about_quillery.htm",
    "creating_and_maintaining_addrBooks.htm",
    "creating_schedules.htm",
    "creating_and_using_clip_board_in.htm",
    "printing_name_and_address_form_l.htm",
    "entering_and_maintaining_names_a.htm",
    "personal_information_maintainanc.htm",
    "creating_schedule_details.htm",
    "printing_name_and_address_labels.htm",
    "name_and_address_reports.htm",
    "printing_schedules.htm",
    "e-mail address list.htm",
    "select_current_address_book.htm",
    "sending_and_receiving_email.htm",
    "set_quillery_colors.htm",
    "set_quillery_optns.htm",
    "name_and_address_types.htm",
    "printing_clip_board_information.htm",
]

PICTURES = ["search16_h.bmp", "Undo.bmp"]


class PageParser(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.refs = []       # (attribute, value, line)
        self.anchors = set()
        self.in_title = False
        self.title = ""

    def handle_starttag(self, tag, attrs):
        for name, value in attrs:
            if value is None:
                continue
            if name in ("href", "src"):
                self.refs.append((name, value, self.getpos()[0]))
            if name == "id" or (tag == "a" and name == "name"):
                self.anchors.add(value)
        if tag == "title":
            self.in_title = True

    def handle_endtag(self, tag):
        if tag == "title":
            self.in_title = False

    def handle_data(self, data):
        if self.in_title:
            self.title += data


def exact_file(folder, name):
    """True when folder holds a file named exactly name (letter case counts)."""
    try:
        return name in os.listdir(folder) and os.path.isfile(os.path.join(folder, name))
    except OSError:
        return False


def parse(path):
    parser = PageParser()
    with open(path, encoding="utf-8") as f:
        parser.feed(f.read())
    parser.close()
    return parser


def check_bmp(path):
    with open(path, "rb") as f:
        head = f.read(26)
    if len(head) < 26 or head[:2] != b"BM":
        return "is not a BMP file"
    width, height = struct.unpack("<ii", head[18:26])
    if not (0 < width <= 64 and 0 < abs(height) <= 64):
        return "has an unexpected size %d x %d" % (width, height)
    return None


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    root = argv[1] if len(argv) > 1 else os.path.join(here, "..", "..", "help")
    help_dir = os.path.realpath(os.path.join(root, "Help"))
    bmp_dir = os.path.join(root, "Bmps")
    faults = []

    for name in [CONTENTS] + WINDOW_PAGES:
        if not exact_file(help_dir, name):
            faults.append("missing page: Help/%s" % name)
    for name in PICTURES:
        if not exact_file(bmp_dir, name):
            faults.append("missing picture: Bmps/%s" % name)
        else:
            problem = check_bmp(os.path.join(bmp_dir, name))
            if problem:
                faults.append("Bmps/%s %s" % (name, problem))

    pages = sorted(n for n in os.listdir(help_dir) if n.lower().endswith((".htm", ".html"))) \
        if os.path.isdir(help_dir) else []
    parsed = {name: parse(os.path.join(help_dir, name)) for name in pages}

    for name, page in parsed.items():
        if not page.title.strip():
            faults.append("%s: no title" % name)
        targets = set()
        for attr, value, line in page.refs:
            parts = urlsplit(value)
            where = "%s line %d: %s=\"%s\"" % (name, line, attr, value)
            if parts.scheme or parts.netloc:
                faults.append("%s points outside the help folder" % where)
                continue
            target_path = unquote(parts.path)
            if target_path:
                full = os.path.realpath(os.path.join(help_dir, target_path))
                folder, base = os.path.split(full)
                if not (full + os.sep).startswith(os.path.realpath(root) + os.sep):
                    faults.append("%s points outside the help folder" % where)
                    continue
                if not exact_file(folder, base):
                    faults.append("%s names no existing file" % where)
                    continue
                target = base if folder == help_dir else None
            else:
                target = name
            if target:
                targets.add(target)
            if parts.fragment and target in parsed and parts.fragment not in parsed[target].anchors:
                faults.append("%s names a missing anchor" % where)
        if name != CONTENTS and CONTENTS not in targets:
            faults.append("%s: no link back to %s" % (name, CONTENTS))
        parsed[name].targets = targets

    if CONTENTS in parsed:
        for page in WINDOW_PAGES:
            if page not in parsed[CONTENTS].targets:
                faults.append("%s does not link to %s" % (CONTENTS, page))

    for fault in faults:
        print(fault)
    if not pages:
        print("no pages found in %s" % help_dir)
        return 1
    print("%d pages, %d faults" % (len(pages), len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
