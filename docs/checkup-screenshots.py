#!/usr/bin/env python3
"""The README's pictures of the check-up's summary and of My Results, from a run that tells
something: a reader who sees the right eye's letters down to the logMAR 0.1 line and the left
eye's down to 0.2, and who answers the plates as a deutan reader does (the answer keys' DEUTAN
column). The script driver's screen is read back after every line, and each letter is named by
comparing it with the Sloan letters' geometry drawn at its size.

    docs/checkup-screenshots.py KESTROVA BUNDLE_DATABASE DOCUMENTS OUTPUT_FOLDER
"""
import json
import math
import os
import sqlite3
import struct
import subprocess
import sys
import tempfile
import zlib

SCALE = 1
PPI = 163
# The smallest line each eye reads whole; the line after it is not read at all.
LAST_LINE_READ = {"right": 0.1, "left": 0.2}

ROOT2 = math.sqrt(2.0)
V_INSET = math.sqrt(29.0) / 5.0


def in_box(x, y, x0, x1, y0, y1):
    return x0 <= x <= x1 and y0 <= y <= y1


def in_ellipse(x, y, cx, cy, a, b):
    return ((x - cx) / a) ** 2 + ((y - cy) / b) ** 2 <= 1


def in_convex(polygon, x, y):
    sign = 0
    for i, (ax, ay) in enumerate(polygon):
        bx, by = polygon[(i + 1) % len(polygon)]
        cross = (bx - ax) * (y - ay) - (by - ay) * (x - ax)
        s = (cross > 0) - (cross < 0)
        if s == 0:
            continue
        if sign == 0:
            sign = s
        elif s != sign:
            return False
    return True


def in_ring(x, y):
    return in_ellipse(x, y, 2.5, 2.5, 2.5, 2.5) and not in_ellipse(x, y, 2.5, 2.5, 1.5, 1.5)


# Each letter as inequalities on its 5 x 5 cell of stroke units, y downwards.
SHAPES = {
    "H": lambda x, y: in_box(x, y, 0, 1, 0, 5) or in_box(x, y, 4, 5, 0, 5) or in_box(x, y, 1, 4, 2, 3),
    "N": lambda x, y: in_box(x, y, 0, 1, 0, 5) or in_box(x, y, 4, 5, 0, 5)
    or in_convex([(0, 0), (1.25, 0), (5, 5), (3.75, 5)], x, y),
    "Z": lambda x, y: in_box(x, y, 0, 5, 0, 1) or in_box(x, y, 0, 5, 4, 5)
    or in_convex([(3.75, 0), (5, 0), (1.25, 5), (0, 5)], x, y),
    "V": lambda x, y: 0 <= y <= 5 and 0 <= x <= 5
    and ((0.4 * y <= x <= 0.4 * y + V_INSET) or (5 - 0.4 * y - V_INSET <= x <= 5 - 0.4 * y)),
    "K": lambda x, y: in_box(x, y, 0, 1, 0, 5)
    or (x >= 1 and 5 - ROOT2 <= x + y <= 5 and y >= 0)
    or (x <= y <= x + ROOT2 and x + y >= 5 - ROOT2 and y <= 5 and x <= 5),
    "O": in_ring,
    "C": lambda x, y: in_ring(x, y) and not (x > 2.5 and 2 < y < 3),
    "D": lambda x, y: (in_box(x, y, 0, 2.5, 0, 5) or (x >= 2.5 and in_ellipse(x, y, 2.5, 2.5, 2.5, 2.5)))
    and not (in_box(x, y, 1, 2.5, 1, 4) or (x >= 2.5 and in_ellipse(x, y, 2.5, 2.5, 1.5, 1.5))),
    "R": lambda x, y: in_box(x, y, 0, 1, 0, 5)
    or ((in_box(x, y, 0, 3.5, 0, 3) or (x >= 3.5 and in_ellipse(x, y, 3.5, 1.5, 1.5, 1.5)))
        and not (in_box(x, y, 1, 3.5, 1, 2) or (x >= 3.5 and in_ellipse(x, y, 3.5, 1.5, 0.5, 0.5))))
    or in_convex([(1.875, 2.5), (3.125, 2.5), (5, 5), (3.75, 5)], x, y),
    "S": lambda x, y: (in_ellipse(x, y, 2.5, 1.5, 2.5, 1.5) and not in_ellipse(x, y, 2.5, 1.5, 1.5, 0.5)
                       and not (x > 2.5 and y > 1.5))
    or (in_ellipse(x, y, 2.5, 3.5, 2.5, 1.5) and not in_ellipse(x, y, 2.5, 3.5, 1.5, 0.5)
        and not (x < 2.5 and y < 3.5)),
}


def template(letter, size):
    """The letter's ink share in each pixel of a size x size cell, sampled within each pixel."""
    samples = 5 if size < 30 else 2
    shape = SHAPES[letter]
    cells = []
    for row in range(size):
        for column in range(size):
            inside = 0
            for j in range(samples):
                for i in range(samples):
                    inside += shape((column + (i + 0.5) / samples) * 5 / size, (row + (j + 0.5) / samples) * 5 / size)
            cells.append(inside / samples ** 2)
    return cells


def read_png(path):
    """Width, height and rows of (r, g, b) of an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as file:
        data = file.read()
    position = 8
    width = height = channels = 0
    compressed = b""
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), "only 8-bit RGB or RGBA"
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            compressed += body
        position += 12 + length
    raw = zlib.decompress(compressed)
    stride = width * channels
    rows = []
    previous = bytearray(stride)
    at = 0
    for _ in range(height):
        kind = raw[at]
        line = bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            up_left = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - up_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - up_left)
                predictor = left if pa <= pb and pa <= pc else up if pb <= pc else up_left
                line[i] = (line[i] + predictor) & 0xFF
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        previous = line
    return width, height, rows


class Application:
    def __init__(self, program, documents):
        self.process = subprocess.Popen(
            [program, "--headless", "--scale", str(SCALE), "--ppi", str(PPI), "--documents", documents, "--script", "-"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)

    def send(self, *lines):
        for line in lines:
            self.process.stdin.write(line + "\n")
        self.process.stdin.flush()

    def tree(self):
        """The view tree, which also waits for every command sent before it."""
        self.send("tree")
        for line in self.process.stdout:
            event = json.loads(line)
            if isinstance(event, dict) and "class" in event:
                return event
        raise RuntimeError("the application ended early")

    def tap(self, text, screen_changes=False):
        self.send('tap "%s"' % text)
        if screen_changes:
            self.send("wait 0.6")

    def finish(self):
        self.send("terminate")
        self.process.stdin.close()
        self.process.wait()


def find_view(node, class_name):
    if node.get("class") == class_name:
        return node
    for child in node.get("subviews", []):
        found = find_view(child, class_name)
        if found:
            return found
    return None


def read_line(application, scratch):
    """The letters of the line on the screen, named by the shapes nearest to them."""
    view = find_view(application.tree(), "CheckupLetterLineView")
    application.send("screenshot " + scratch)
    application.tree()
    _, _, rows = read_png(scratch)
    x0, y0, w, h = (int(round(v * SCALE)) for v in view["windowFrame"])

    def ink(x, y):
        r, g, b = rows[y][x]
        return r < 128 and g < 128 and b < 128

    columns = [any(ink(x, y) for y in range(y0, y0 + h)) for x in range(x0, x0 + w)]
    spans = []
    for i, inked in enumerate(columns):
        if inked and (not spans or spans[-1][1] != i - 1):
            spans.append([i, i])
        elif inked:
            spans[-1][1] = i
    top = min(y for y in range(y0, y0 + h) if any(ink(x, y) for x in range(x0, x0 + w)))
    bottom = max(y for y in range(y0, y0 + h) if any(ink(x, y) for x in range(x0, x0 + w)))
    size = bottom - top + 1
    templates = {letter: template(letter, size) for letter in SHAPES}
    letters = ""
    for start, _ in spans:
        darkness = [1 - sum(rows[top + row][x0 + start + column]) / 765 for row in range(size) for column in range(size)]
        letters += min(templates, key=lambda letter: sum((a - b) ** 2 for a, b in zip(templates[letter], darkness)))
    return letters


def read_eye(application, eye, scratch):
    log_mar = 1.0
    while True:
        if log_mar < LAST_LINE_READ[eye] - 1e-9:
            for _ in range(5):
                application.tap("Can't read")
            application.send("wait 0.6")
            return
        for letter in read_line(application, scratch):
            application.tap(letter)
        log_mar -= 0.1


def deutan_answers(database):
    connection = sqlite3.connect("file:%s?mode=ro" % database, uri=True)
    answers = []
    for pad, deutan in connection.execute("SELECT PAD, DEUTAN FROM COLOR_TEST_ANSWER_KEYS ORDER BY PK"):
        answers.append((pad, deutan or ""))
    connection.close()
    return answers


def answer_plate(application, pad, answer):
    if not answer:
        application.tap("No path" if pad == "path" else "Nothing")
    elif pad == "digits":
        for digit in answer:
            application.tap(digit)
        application.tap("OK")
    elif pad == "shapes":
        for shape in answer.split():
            application.tap(shape)
        application.tap("OK")
    else:
        application.tap(answer)


def main():
    program, database, documents, output = sys.argv[1:5]
    application = Application(program, documents)
    scratch = os.path.join(tempfile.mkdtemp(), "screen.png")
    application.tap("Check-up", True)
    application.tap("Start", True)
    application.tap("No", True)
    application.tap("Continue", True)
    read_eye(application, "right", scratch)
    application.tap("Continue", True)
    read_eye(application, "left", scratch)
    application.tap("Continue", True)
    plates = deutan_answers(database)
    for pad, answer in plates:
        answer_plate(application, pad, answer)
    application.send("wait 0.6", "screenshot " + os.path.join(output, "checkup-summary.png"))
    application.tap("Done", True)
    application.tap("Check-up", True)
    application.tap("My Results", True)
    application.send("screenshot " + os.path.join(output, "my-results.png"))
    application.tree()
    application.finish()


if __name__ == "__main__":
    main()
