#!/usr/bin/python3
"""Prints what assistive technology sees of a running Menrak over the AT-SPI bus.

    scripts/accessible-tree.py                 the accessible tree of its windows, once
    scripts/accessible-tree.py --follow 30     then, for 30 seconds, what a screen reader is
                                               told: focus moves, names and descriptions

Each object is shown as: role "name" - description [focused]. The program must run in the same
D-Bus session with its accessibility on, for example:

    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 menrak &

Needs the Debian package python3-pyatspi (and an AT-SPI bus, which at-spi2-core starts).
"""

import argparse
import sys

import pyatspi
from gi.repository import GLib


def describe(obj):
    text = f'{obj.getRoleName()} "{obj.name}"'
    if obj.description:
        text += f" - {obj.description}"
    if obj.getState().contains(pyatspi.STATE_FOCUSED):
        text += " [focused]"
    return text


def dump(obj, depth=0):
    print("  " * depth + describe(obj), flush=True)
    for i in range(obj.childCount):
        child = obj.getChildAtIndex(i)
        if child is not None:
            dump(child, depth + 1)


def find_application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name.lower() == name.lower():
            return app
    return None


def follow(app_name, seconds):
    def told(event):
        try:
            if event.host_application.name.lower() != app_name.lower():
                return
            source = event.source
            if event.type.startswith("object:state-changed:focused"):
                if event.detail1:
                    print(f"focus: {describe(source)}", flush=True)
            elif event.type.startswith("object:property-change:accessible-name"):
                print(f"name: {source.getRoleName()} \"{source.name}\"", flush=True)
            elif event.type.startswith("object:property-change:accessible-description"):
                print(f"description: {source.getRoleName()} \"{source.name}\" - "
                      f"{source.description}", flush=True)
        except Exception as error:  # an object gone meanwhile
            print(f"({error})", flush=True)

    for kind in ("object:state-changed:focused",
                 "object:property-change:accessible-name",
                 "object:property-change:accessible-description"):
        pyatspi.Registry.registerEventListener(told, kind)
    GLib.timeout_add(int(seconds * 1000), lambda: pyatspi.Registry.stop() and False)
    pyatspi.Registry.start()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--app", default="menrak", help="application name (menrak)")
    parser.add_argument("--follow", type=float, metavar="SECONDS", default=0,
                        help="print what a screen reader is told, for this long")
    args = parser.parse_args()
    app = find_application(args.app)
    if app is None:
        sys.exit(f"no application '{args.app}' on the accessibility bus: is it running with "
                 "QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 in this D-Bus session?")
    dump(app)
    if args.follow > 0:
        follow(args.app, args.follow)


if __name__ == "__main__":
    main()
