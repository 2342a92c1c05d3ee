"""Prints the cases of an end-to-end test file, one Class.method a line, so that each gets a ctest
entry of its own and the cases run side by side. A class that sets up once for all its cases
(setUpClass) is one case: Class.

    list_cases.py tests/e2e/test_puhe.py
"""

import importlib
import os
import sys
import unittest


def cases(suite):
    for item in suite:
        if isinstance(item, unittest.TestSuite):
            yield from cases(item)
        elif type(item).setUpClass.__func__ is not unittest.TestCase.setUpClass.__func__:
            yield type(item).__name__
        else:
            yield item.id().split(".", 1)[1]


def main():
    path = os.path.abspath(sys.argv[1])
    sys.path.insert(0, os.path.dirname(path))
    module = importlib.import_module(os.path.splitext(os.path.basename(path))[0])
    listed = cases(unittest.defaultTestLoader.loadTestsFromModule(module))
    print("\n".join(dict.fromkeys(listed)))


if __name__ == "__main__":
    main()
