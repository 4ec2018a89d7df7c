"""The balance report's own judgement: which levels it picks out, and the prices it reads from the shop."""

import importlib.machinery
import importlib.util
import json
import os
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
_loader = importlib.machinery.SourceFileLoader("balance_report", os.path.join(ROOT, "scripts", "balance-report"))
_spec = importlib.util.spec_from_loader("balance_report", _loader)
report = importlib.util.module_from_spec(_spec)
_loader.exec_module(report)


class Args:
    autopilot_list = ["idle", "weave", "fly"]


def row(level, autopilot, seconds=60.0, crash=0.0, beaten=0.5, unfinished=0.0, flights=0, slide=0, pool=0):
    return {"level": level, "autopilot": autopilot, "races": 10, "medianRaceSeconds": seconds, "crashShare": crash,
            "beatenShare": beaten, "unfinishedShare": unfinished, "flights": flights, "landedOnSlide": slide,
            "pool": pool}


class OutlierTest(unittest.TestCase):
    def findings(self, rows):
        return [(level, autopilot, text.split(" (")[0].split(",")[0]) for level, autopilot, text in
                report.outliers(rows, Args())]

    def test_a_plain_run_of_levels_has_nothing_to_look_at(self):
        rows = [row(lv, a, seconds=60 + lv) for a in ("idle", "fly") for lv in range(1, 11)]
        self.assertEqual(self.findings(rows), [])

    def test_levels_a_designer_looks_at_first(self):
        rows = [row(lv, "idle", seconds=60) for lv in range(1, 11)] + [row(lv, "fly") for lv in range(1, 11)]
        rows[2] = row(3, "idle", crash=1.0)
        rows[4] = row(5, "idle", beaten=0.0)
        rows[5] = row(6, "idle", beaten=1.0)
        rows[7] = row(8, "idle", seconds=200)
        rows[8] = row(9, "idle", seconds=20)
        rows[10] = row(1, "fly", crash=1.0)  # a glide that ends on the ground is what this autopilot does
        rows[11] = row(2, "fly", unfinished=1.0)
        rows[12] = row(3, "fly", flights=7, slide=0, pool=0)
        rows[13] = row(4, "fly", flights=7, slide=1)
        self.assertEqual(self.findings(rows), [
            (2, "fly", "no race finished in time"),
            (3, "fly", "no computer shortcut flight came back down on the slide or in the pool"),
            (3, "idle", "every race crashed"),
            (5, "idle", "the idle player always wins"),
            (6, "idle", "the idle player always loses"),
            (8, "idle", "races take 200 s"),
            (9, "idle", "races take 20 s"),
        ])


class EconomyTest(unittest.TestCase):
    def test_upgrade_costs_grow_by_thirty_percent_rounded_down_up_to_the_cap(self):
        self.assertEqual(report.upgrade_costs(5), [50, 65, 84, 109])
        self.assertEqual(report.upgrade_costs(1), [])

    def test_prices_are_read_from_the_shop_and_free_items_left_out(self):
        shop = {"upgrades": {"speedUpgradeRequired": 3},
                "cars": [{"key": "CarType1", "name": "Splash", "price": 0,
                          "wheels": [{"key": "wheel_type1", "price": 0}, {"key": "wheel_type2", "price": 150}]},
                         {"key": "CarType2", "name": "Ripple", "price": 1100}]}
        with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as f:
            json.dump(shop, f)
        saved, report.SHOP = report.SHOP, f.name
        try:
            self.assertEqual(sorted(report.shop_prices()), sorted([
                ("wheel_type2", "wheels", "CarType1", 150), ("Ripple", "car", "CarType2", 1100),
                ("speed", "all upgrades", "each car", 115)]))
            report.SHOP = os.path.join(os.path.dirname(f.name), "no-such-shop.json")
            self.assertEqual(report.shop_prices(), [])
        finally:
            report.SHOP = saved
            os.unlink(f.name)


if __name__ == "__main__":
    sys.exit(unittest.main())
