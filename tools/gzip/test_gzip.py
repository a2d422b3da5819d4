"""The options the label run gives gzip ("-d -f -S .gzip barcode") on good,
multi-member, truncated, corrupted and non-gzip input. Usage: test_gzip.py GZIP"""
import gzip
import os
import subprocess
import sys
import tempfile
import unittest
import zlib

GZIP = os.path.abspath(sys.argv.pop(1)) if len(sys.argv) > 1 else None
LABELS = b"cab\r\n<!--BOL-->\r\nN\r\nP1\r\n<!--EOL-->\r\n" + bytes(range(256)) * 300


class GzipOptions(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)

    def path(self, name):
        return os.path.join(self.dir.name, name)

    def write(self, name, data):
        with open(self.path(name), "wb") as f:
            f.write(data)

    def read(self, name):
        with open(self.path(name), "rb") as f:
            return f.read()

    def run_gzip(self, *args):
        return subprocess.run([GZIP, *args], cwd=self.dir.name, capture_output=True)

    def label_run(self):
        return self.run_gzip("-d", "-f", "-S", ".gzip", "barcode")

    def test_good_file_replaces_the_old_output_and_goes(self):
        self.write("barcode.gzip", gzip.compress(LABELS))
        self.write("barcode", b"labels of an earlier run")
        r = self.label_run()
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(self.read("barcode"), LABELS)
        self.assertEqual(sorted(os.listdir(self.dir.name)), ["barcode"])

    def test_multi_member_stream_gives_all_members(self):
        self.write("barcode.gzip", gzip.compress(LABELS[:1000]) + gzip.compress(b"") + gzip.compress(LABELS[1000:]))
        r = self.label_run()
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(self.read("barcode"), LABELS)

    def test_bad_input_keeps_the_compressed_file_and_writes_no_output(self):
        good = gzip.compress(LABELS)
        bad_crc = bytearray(good)
        bad_crc[-8] ^= 0xFF
        bad_length = bytearray(good)
        bad_length[-1] ^= 0x01
        cases = {
            "truncated": good[:len(good) // 2],
            "truncated trailer": good[:-3],
            "second member truncated": good + gzip.compress(b"more")[:12],
            "crc": bytes(bad_crc),
            "length": bytes(bad_length),
            "not gzip": b"cab\r\n<!--BOL-->\r\n",
            "zlib without gzip header": zlib.compress(LABELS),
            "empty": b"",
            "trailing garbage": good + b"garbage",
        }
        for name, data in cases.items():
            with self.subTest(name):
                self.write("barcode.gzip", data)
                r = self.label_run()
                self.assertEqual(r.returncode, 1, name)
                self.assertTrue(r.stderr.startswith(b"gzip: "), r.stderr)
                self.assertEqual(self.read("barcode.gzip"), data)
                self.assertEqual(sorted(os.listdir(self.dir.name)), ["barcode.gzip"])

    def test_trailing_zero_padding_is_accepted(self):
        self.write("barcode.gzip", gzip.compress(LABELS) + bytes(512))
        self.assertEqual(self.label_run().returncode, 0)
        self.assertEqual(self.read("barcode"), LABELS)

    def test_missing_input_and_existing_output_without_force_are_errors(self):
        self.assertEqual(self.label_run().returncode, 1)
        packed = gzip.compress(b"x")
        self.write("barcode.gzip", packed)
        self.write("barcode", b"keep")
        self.assertEqual(self.run_gzip("-d", "-S", ".gzip", "barcode").returncode, 1)
        self.assertEqual(self.read("barcode"), b"keep")
        self.assertEqual(self.read("barcode.gzip"), packed)

    def test_name_may_carry_the_suffix_and_the_default_suffix_is_gz(self):
        self.write("a.gzip", gzip.compress(b"one"))
        self.assertEqual(self.run_gzip("-d", "-S", ".gzip", "a.gzip").returncode, 0)
        self.assertEqual(self.read("a"), b"one")
        self.write("b.gz", gzip.compress(b"two"))
        self.assertEqual(self.run_gzip("-d", "b").returncode, 0)
        self.assertEqual(self.read("b"), b"two")

    def test_compression_and_unknown_options_are_refused(self):
        self.write("c", b"plain")
        for args in (["c"], ["-d", "-x", "c"], ["-d"], ["-d", "-S"]):
            with self.subTest(args):
                self.assertEqual(self.run_gzip(*args).returncode, 1)
        self.assertEqual(self.read("c"), b"plain")


if __name__ == "__main__":
    unittest.main()
