#!/usr/bin/python3
# A stand-in notification service for the desktop tests: owns
# org.freedesktop.Notifications on the session bus and appends the summary and
# body of every notification to the file named by its first argument, one
# line each. The file exists once the name is owned. With the second argument
# "body-markup" it says it reads markup in bodies, and records a body as such a
# server shows it: tags dropped, entities read. With "--start-after SECONDS" it
# waits that long before it connects: a server slow to start.
import argparse
import time
import xml.etree.ElementTree as ElementTree

from gi.repository import Gio, GLib

INTERFACE = """
<node>
  <interface name="org.freedesktop.Notifications">
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/><arg type="u" direction="out"/>
    </method>
    <method name="GetCapabilities"><arg type="as" direction="out"/></method>
    <method name="GetServerInformation">
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
    </method>
    <method name="CloseNotification"><arg type="u" direction="in"/></method>
  </interface>
</node>
"""

parser = argparse.ArgumentParser()
parser.add_argument("record")
parser.add_argument("capability", nargs="?", choices=["body-markup"])
parser.add_argument("--start-after", type=float, default=0)
arguments = parser.parse_args()
record = arguments.record
capabilities = ["body"] + ([arguments.capability] if arguments.capability else [])
sent = 0


def shown(body):
    if "body-markup" not in capabilities:
        return body
    try:
        return "".join(ElementTree.fromstring(f"<markup>{body}</markup>").itertext())
    except ElementTree.ParseError:
        return body


def on_call(connection, sender, path, interface, method, args, invocation):
    global sent
    if method == "Notify":
        sent += 1
        with open(record, "a", encoding="utf-8") as out:
            out.write(f"{args[3]}: {shown(args[4])}\n")
        invocation.return_value(GLib.Variant("(u)", (sent,)))
    elif method == "GetCapabilities":
        invocation.return_value(GLib.Variant("(as)", (capabilities,)))
    elif method == "GetServerInformation":
        invocation.return_value(GLib.Variant("(ssss)", ("test", "tolvane", "1", "1.2")))
    else:
        invocation.return_value(None)


def on_name(connection, name):
    open(record, "a").close()


time.sleep(arguments.start_after)
bus = Gio.bus_get_sync(Gio.BusType.SESSION)
bus.register_object("/org/freedesktop/Notifications", Gio.DBusNodeInfo.new_for_xml(INTERFACE).interfaces[0],
                    on_call, None, None)
Gio.bus_own_name_on_connection(bus, "org.freedesktop.Notifications", Gio.BusNameOwnerFlags.NONE, on_name, None)
GLib.MainLoop().run()
