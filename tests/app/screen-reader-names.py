#!/usr/bin/python3
"""What a screen reader hears of the program: it runs k640 with a codeplug and reads, over the
accessibility bus (AT-SPI), the name of the focused grid cell and of every tool button.

usage: screen-reader-names.py K640 CODEPLUG.dat EXPECTED-CELL-NAME
Run inside a session bus (dbus-run-session) with DISPLAY set; exits 0 when every name is there.
"""
import subprocess
import sys
import time

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

ACCESSIBLE = "org.a11y.atspi.Accessible"
FOCUSED, SHOWING = 12, 25  # bits of the first word of GetState


def call(bus, name, path, interface, method, args=None, reply="(a(so))"):
    return bus.call_sync(name, path, interface, method, args, GLib.VariantType(reply),
                         Gio.DBusCallFlags.NONE, 5000, None).unpack()


class Node:
    def __init__(self, bus, name, path):
        self.bus, self.name, self.path = bus, name, path

    def children(self):
        (kids,) = call(self.bus, self.name, self.path, ACCESSIBLE, "GetChildren")
        return [Node(self.bus, n, p) for n, p in kids]

    def role(self):
        return call(self.bus, self.name, self.path, ACCESSIBLE, "GetRoleName", reply="(s)")[0]

    def label(self):
        (value,) = call(self.bus, self.name, self.path, "org.freedesktop.DBus.Properties", "Get",
                        GLib.Variant("(ss)", (ACCESSIBLE, "Name")), reply="(v)")
        return value

    def has(self, state):
        (words,) = call(self.bus, self.name, self.path, ACCESSIBLE, "GetState", reply="(au)")
        return bool(words[state // 32] >> (state % 32) & 1)

    def walk(self, depth=0):
        yield self, depth
        for child in self.children():
            yield from child.walk(depth + 1)


def accessibility_bus():
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    (address,) = call(session, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", reply="(s)")
    return Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
        None, None)


def program_on(bus, limit):
    registry = Node(bus, "org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")
    until = time.monotonic() + limit
    while time.monotonic() < until:
        for app in registry.children():
            try:
                frames = [c for c in app.children() if c.role() == "frame" and c.has(SHOWING)]
                if frames and any(n.role() == "cell" for n, _ in frames[0].walk()):
                    return app
            except GLib.Error:
                pass
        time.sleep(0.5)
    return None


def main():
    program, codeplug, expected_cell = sys.argv[1:4]
    bus = accessibility_bus()
    app = subprocess.Popen([program, codeplug])
    # Now and then the first client of a fresh virtual display is refused its connection and the
    # program ends at once; that is the display, not the program: start it once more.
    try:
        app.wait(3)
        print("the program ended at once (%d); started again" % app.returncode)
        time.sleep(1)
        app = subprocess.Popen([program, codeplug])
    except subprocess.TimeoutExpired:
        pass
    try:
        root = program_on(bus, 30)
        if root is None:
            print("the program did not appear on the accessibility bus")
            return 1
        time.sleep(1)  # the file opened, the grid focused
        buttons, cells = [], []
        for node, _ in root.walk():
            role = node.role()
            if role == "tool bar":
                buttons += [b.label() for b, _ in node.walk() if b.role() == "push button" and b.has(SHOWING)]
            elif role == "cell" and node.has(FOCUSED):
                cells.append(node.label())
        print("tool buttons:", buttons)
        print("focused cell:", cells)
        faults = []
        if len(buttons) < 8 or not all(name.strip() for name in buttons):
            faults.append("a tool button without a name")
        if cells != [expected_cell]:
            faults.append("the focused cell is not named %r" % expected_cell)
        for fault in faults:
            print(fault)
        return 1 if faults else 0
    finally:
        app.terminate()
        try:
            app.wait(5)
        except subprocess.TimeoutExpired:
            app.kill()


if __name__ == "__main__":
    sys.exit(main())
