#!/usr/bin/python3
# The bundle's Info.plist, read as macOS reads it: a property list that makes
# the folder an application and names the executable the build put inside.
#   info_plist_test.py <executable inside Contents/MacOS>
import os
import plistlib
import sys
import unittest

EXECUTABLE = sys.argv.pop(1)
CONTENTS = os.path.dirname(os.path.dirname(EXECUTABLE))


class InfoPlist(unittest.TestCase):
    def setUp(self):
        with open(os.path.join(CONTENTS, "Info.plist"), "rb") as f:
            self.info = plistlib.load(f)

    def test_names_the_built_executable(self):
        named = os.path.join(CONTENTS, "MacOS", self.info["CFBundleExecutable"])
        self.assertTrue(os.path.samefile(named, EXECUTABLE))
        self.assertTrue(os.access(named, os.X_OK))

    def test_is_a_menu_bar_application_for_macos_11(self):
        self.assertEqual(self.info["CFBundlePackageType"], "APPL")
        self.assertEqual(self.info["CFBundleName"], "Tolvane")
        self.assertEqual(self.info["CFBundleIdentifier"], "example.quenmora.tolvane")
        self.assertRegex(self.info["CFBundleShortVersionString"], r"^\d+\.\d+(\.\d+)?$")
        self.assertEqual(self.info["LSMinimumSystemVersion"], "11.0")
        self.assertIs(self.info["LSUIElement"], True)


if __name__ == "__main__":
    unittest.main()
