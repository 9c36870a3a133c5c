#!/usr/bin/env python3
# Draws Ladix's toolbar and tree images as 16 x 16 SVG files beside this
# script. The pictures are simple on purpose: one idea per button, drawn with
# strokes that stay readable at 16 pixels. Run it after changing a picture;
# the SVG files are the sources the build embeds.
import os

HERE = os.path.dirname(os.path.abspath(__file__))
INK = "#1f2d3d"
BLUE = "#2a6fdb"
RED = "#c8372d"
GREEN = "#2e9a48"
PAPER = "#ffffff"


def svg(name, body):
    text = ('<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">'
            '<g fill="none" stroke="%s" stroke-width="1.2" stroke-linecap="round" stroke-linejoin="round">'
            '%s</g></svg>\n' % (INK, body))
    with open(os.path.join(HERE, name + ".svg"), "w") as f:
        f.write(text)


def page(extra=""):
    return '<path d="M3.5 1.5h6l3 3v10h-9z" fill="%s"/><path d="M9.5 1.5v3h3"/>%s' % (PAPER, extra)


def contact(x0=1, x1=15, y=8, closed=False, slash=False):
    s = '<path d="M%d %dh4.5M%g %dh4.5"/>' % (x0, y, x1 - 4.5, y)
    s += '<path d="M5.5 %g v7M10.5 %g v7"/>' % (y - 3.5, y - 3.5)
    if slash:
        s += '<path d="M4.5 %g L11.5 %g" stroke="%s"/>' % (y + 3.5, y - 3.5, RED)
    return s


def parallel(inner):
    return inner + '<path d="M1 3v10M15 3v10" stroke="%s"/>' % BLUE


# --- standard toolbar ---
svg("new", page('<path d="M6 9h4M8 7v4" stroke="%s"/>' % GREEN))
svg("open", '<path d="M1.5 4.5h5l1 1.5h6.5v7.5h-12.5z" fill="#f4d27a"/><path d="M1.5 13.5l2.5-5h11l-2.5 5"/>')
svg("save", '<path d="M2.5 2.5h9l2 2v9h-11z" fill="%s"/><path d="M5 2.5v4h5v-4M5 13.5v-4h6v4" stroke="%s"/>' % (PAPER, BLUE))
svg("print", '<path d="M4.5 6.5v-4h7v4"/><path d="M1.5 6.5h13v5h-13z" fill="%s"/><path d="M4.5 10.5h7v4h-7z" fill="%s"/>' % ("#d9dee5", PAPER))
svg("cut", '<circle cx="4.5" cy="12" r="2"/><circle cx="11.5" cy="12" r="2"/><path d="M6 10.5L11.5 2M10 10.5L4.5 2"/>')
svg("copy", '<path d="M2.5 2.5h6v8h-6z" fill="%s"/><path d="M6.5 5.5h7v9h-7z" fill="%s"/>' % (PAPER, PAPER))
svg("paste", '<path d="M2.5 3.5h9v11h-9z" fill="#e7c58a"/><path d="M5 2.5h4v2h-4z" fill="%s"/><path d="M7.5 7.5h6v7h-6z" fill="%s"/>' % (PAPER, PAPER))
svg("find_device", '<circle cx="6.5" cy="6.5" r="4" fill="%s"/><path d="M9.5 9.5l5 5" stroke-width="2"/><path d="M4.5 6.5h4" stroke="%s"/>' % (PAPER, BLUE))
svg("find_ins", '<circle cx="6.5" cy="6.5" r="4" fill="%s"/><path d="M9.5 9.5l5 5" stroke-width="2"/><path d="M5 4.5v4M8 4.5v4" stroke="%s"/>' % (PAPER, BLUE))
svg("device_comment", '<path d="M1.5 2.5h13v8h-7l-3 3v-3h-3z" fill="#fff6c8"/><path d="M4 5.5h8M4 7.5h5" stroke="%s"/>' % BLUE)
svg("block_comment", '<path d="M1.5 2.5h13v8h-7l-3 3v-3h-3z" fill="#fff6c8"/><path d="M4 5h2v4h-2zM8 5.5h4M8 7.5h4" stroke="%s"/>' % GREEN)
svg("output_comment", '<path d="M1.5 2.5h13v8h-7l-3 3v-3h-3z" fill="#fff6c8"/><path d="M5 6.5a2 2 0 1 0 0.01 0M9 6.5a2 2 0 1 1 -0.01 0" stroke="%s"/>' % RED)
svg("convert", '<path d="M2 5.5h9M8 2.5l3 3-3 3" stroke="%s" stroke-width="1.6"/><path d="M14 10.5h-9M8 7.5l-3 3 3 3"/>' % BLUE)
svg("ladder_view", '<path d="M2 1.5v13M14 1.5v13"/><path d="M2 5h3M11 5h3M2 11h3M11 11h3"/><path d="M5.5 3v4M7.5 3v4M8.5 9a2 2 0 0 0 0 4M10.5 9a2 2 0 0 1 0 4" stroke="%s"/>' % BLUE)
svg("list_view", '<path d="M2.5 1.5h11v13h-11z" fill="%s"/><path d="M4.5 4.5h2M7.5 4.5h4M4.5 7.5h2M7.5 7.5h4M4.5 10.5h2M7.5 10.5h4" stroke="%s"/>' % (PAPER, BLUE))
svg("help", '<circle cx="8" cy="8" r="6.5" fill="%s"/><path d="M5.8 6a2.2 2.2 0 1 1 3.2 2c-.8.4-1 .9-1 1.8" stroke="%s" stroke-width="1.5"/><circle cx="8" cy="12" r=".5" fill="%s" stroke="none"/>' % (PAPER, BLUE, BLUE))
# --- tools ---
svg("grafel", '<path d="M1.5 1.5v13h13"/><path d="M2.5 11l3-4 3 2 5-6" stroke="%s" stroke-width="1.5"/>' % RED)
svg("tracor", '<path d="M1.5 1.5v13h13"/><path d="M2.5 9h2v-4h2v6h2v-3h2v2h3" stroke="%s"/>' % GREEN)
svg("datvor", '<ellipse cx="8" cy="3.5" rx="5.5" ry="2" fill="%s"/><path d="M2.5 3.5v9c0 1.1 2.5 2 5.5 2s5.5-.9 5.5-2v-9M2.5 8c0 1.1 2.5 2 5.5 2s5.5-.9 5.5-2"/>' % PAPER)
# --- controller ---
plc = '<path d="M1.5 9.5h13v5h-13z" fill="#d9dee5"/><path d="M3.5 12h2M7 12h1"/>'
svg("plc_write", plc + '<path d="M8 1v6M5 4.5l3 3 3-3" stroke="%s" stroke-width="1.5"/>' % BLUE)
svg("plc_read", plc + '<path d="M8 7.5v-6M5 4l3-3 3 3" stroke="%s" stroke-width="1.5"/>' % GREEN)
svg("plc_run", '<path d="M4 2.5l9 5.5-9 5.5z" fill="%s" stroke="%s"/>' % (GREEN, GREEN))
svg("plc_stop", '<path d="M3.5 3.5h9v9h-9z" fill="%s" stroke="%s"/>' % (RED, RED))
svg("simulation", '<path d="M2.5 2.5h11v8h-11z" fill="%s"/><path d="M5.5 13.5h5M8 10.5v3"/><path d="M6 4.5l4 2-4 2z" fill="%s" stroke="%s"/>' % (PAPER, GREEN, GREEN))
svg("start_monitor", '<path d="M1 8c2-4 12-4 14 0c-2 4-12 4-14 0z" fill="%s"/><circle cx="8" cy="8" r="2.2" fill="%s" stroke="%s"/>' % (PAPER, GREEN, GREEN))
svg("stop_monitor", '<path d="M1 8c2-4 12-4 14 0c-2 4-12 4-14 0z" fill="%s"/><circle cx="8" cy="8" r="2.2"/><path d="M2 14L14 2" stroke="%s" stroke-width="1.5"/>' % (PAPER, RED))
svg("device_monitor", '<path d="M1.5 2.5h13v11h-13z" fill="%s"/><path d="M1.5 6h13M6 2.5v11" stroke="%s"/>' % (PAPER, BLUE))
svg("batch_monitor", '<path d="M1.5 2.5h13v11h-13z" fill="%s"/><path d="M1.5 6h13M1.5 9.5h13M6 2.5v11M10.5 2.5v11" stroke="%s"/>' % (PAPER, BLUE))
# --- ladder symbols ---
svg("sym_no", contact())
svg("sym_nc", contact(slash=True))
svg("sym_par_no", parallel(contact()))
svg("sym_par_nc", parallel(contact(slash=True)))
svg("sym_coil", '<path d="M1 8h4M11 8h4"/><path d="M6.5 4a4 4 0 0 0 0 8M9.5 4a4 4 0 0 1 0 8"/>')
svg("sym_box", '<path d="M1 8h2.5M12.5 8h2.5"/><path d="M3.5 4.5h9v7h-9z"/><path d="M5.5 8h5" stroke="%s"/>' % BLUE)
svg("sym_hline", '<path d="M1 8h14" stroke-width="1.6"/>')
svg("sym_vline", '<path d="M8 1v14" stroke-width="1.6"/>')
svg("sym_del_hline", '<path d="M1 8h14" stroke-dasharray="2 2"/><path d="M5 4.5l6 7M11 4.5l-6 7" stroke="%s"/>' % RED)
svg("sym_del_vline", '<path d="M8 1v14" stroke-dasharray="2 2"/><path d="M4.5 5l7 6M11.5 5l-7 6" stroke="%s"/>' % RED)
svg("sym_rise", contact() + '<path d="M8 10.5v-5M6.5 7l1.5-1.5 1.5 1.5" stroke="%s"/>' % BLUE)
svg("sym_fall", contact() + '<path d="M8 5.5v5M6.5 9l1.5 1.5 1.5-1.5" stroke="%s"/>' % BLUE)
svg("sym_par_rise", parallel(contact() + '<path d="M8 10.5v-5M6.5 7l1.5-1.5 1.5 1.5" stroke="%s"/>' % BLUE))
svg("sym_par_fall", parallel(contact() + '<path d="M8 5.5v5M6.5 9l1.5 1.5 1.5-1.5" stroke="%s"/>' % BLUE))
svg("sym_invert", '<path d="M1 8h14"/><path d="M5 12L11 4" stroke="%s" stroke-width="1.6"/>' % RED)
# --- project tree ---
svg("tree_project", '<path d="M1.5 3.5h5l1 1.5h7v8.5h-13z" fill="#f4d27a"/>')
svg("tree_ladder", '<path d="M2 1.5v13M14 1.5v13"/><path d="M2 8h3.5M10.5 8h3.5M5.5 5.5v5M7.5 5.5v5" stroke="%s"/>' % BLUE)
svg("tree_list", '<path d="M2.5 1.5h11v13h-11z" fill="%s"/><path d="M4.5 4.5h7M4.5 7.5h7M4.5 10.5h7" stroke="%s"/>' % (PAPER, BLUE))
svg("tree_comments", '<path d="M1.5 2.5h13v8h-7l-3 3v-3h-3z" fill="#fff6c8"/><path d="M4 5.5h8M4 7.5h5" stroke="%s"/>' % BLUE)
svg("tree_parameters", '<circle cx="8" cy="8" r="2.5"/><path d="M8 1.5v2M8 12.5v2M1.5 8h2M12.5 8h2M3.4 3.4l1.4 1.4M11.2 11.2l1.4 1.4M3.4 12.6l1.4-1.4M11.2 4.8l1.4-1.4" stroke="%s" stroke-width="1.5"/>' % BLUE)
