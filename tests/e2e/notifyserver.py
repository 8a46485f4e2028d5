#!/usr/bin/env python3
"""A small freedesktop notification server for the end-to-end checks.

Owns org.freedesktop.Notifications on the session bus, appends each Notify call to a
record file as one JSON line, and emits ActionInvoked when a line "id key" appears in
the control file. --mode error answers every Notify with an error; --mode silent
never answers."""
import argparse
import json
import os

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

NAME = "org.freedesktop.Notifications"
PATH = "/org/freedesktop/Notifications"


class Server(dbus.service.Object):
    def __init__(self, bus, record, mode):
        super().__init__(bus, PATH)
        self.record = record
        self.mode = mode
        self.next_id = 1

    @dbus.service.method(NAME, in_signature="susssasa{sv}i", out_signature="u",
                         async_callbacks=("reply", "error"))
    def Notify(self, app_name, replaces_id, app_icon, summary, body, actions, hints, timeout,
               reply, error):
        nid = self.next_id
        self.next_id += 1
        entry = {
            "id": nid, "app_name": str(app_name), "app_icon": str(app_icon),
            "summary": str(summary), "body": str(body), "actions": [str(a) for a in actions],
            "urgency": int(hints["urgency"]) if "urgency" in hints else None,
            "mode": self.mode,
        }
        with open(self.record, "a", encoding="utf-8") as f:
            f.write(json.dumps(entry, ensure_ascii=False) + "\n")
        if self.mode == "error":
            error(dbus.exceptions.DBusException("the test server refuses",
                                                name="org.freedesktop.DBus.Error.Failed"))
        elif self.mode == "normal":
            reply(dbus.UInt32(nid))
        # silent: never answers

    @dbus.service.method(NAME, in_signature="u")
    def CloseNotification(self, nid):
        self.NotificationClosed(dbus.UInt32(nid), dbus.UInt32(3))

    @dbus.service.method(NAME, out_signature="as")
    def GetCapabilities(self):
        return ["actions", "body"]

    @dbus.service.method(NAME, out_signature="ssss")
    def GetServerInformation(self):
        return ("vostrel-test", "vostrel", "1", "1.2")

    @dbus.service.signal(NAME, signature="us")
    def ActionInvoked(self, nid, key):
        pass

    @dbus.service.signal(NAME, signature="uu")
    def NotificationClosed(self, nid, reason):
        pass


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--record", required=True)
    ap.add_argument("--control", required=True)
    ap.add_argument("--mode", choices=["normal", "error", "silent"], default="normal")
    args = ap.parse_args()
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    server = Server(bus, args.record, args.mode)
    name = dbus.service.BusName(NAME, bus, do_not_queue=True)

    def poll():
        if os.path.exists(args.control):
            with open(args.control, encoding="utf-8") as f:
                lines = f.read().split("\n")
            os.remove(args.control)
            for line in lines:
                if line.strip():
                    nid, key = line.split()
                    server.ActionInvoked(dbus.UInt32(int(nid)), key)
        return True

    GLib.timeout_add(100, poll)
    open(args.record, "a").close()
    loop = GLib.MainLoop()
    loop.run()
    del name


if __name__ == "__main__":
    main()
