#!/usr/bin/env python3
"""Writes the small synthetic game of the older (Traditional, Big5) edition used by the examples.

Every name here is made up for the examples. Data files and the text table are Big5 with CR LF
line ends, as the game keeps them; the editor's settings file OrvoIni.ini is GBK.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))

CITIES = ["東湖城", "西山鎮", "南港", "北關", "雲台", "龍門"]
SOLDIERS = [("長槍兵", "擅長近戰\\n防禦較高"), ("輕騎兵", "行動迅速"), ("弓箭手", "遠距離攻擊"),
            ("重步兵", "盔甲厚重\\n移動緩慢"), ("發石車", "攻城專用")]
THINGS = [("鐵劍", "普通的劍"), ("皮甲", "輕便的護甲"), ("良馬", "提高移動力"), ("兵書", "記載陣法的書"),
          ("藥草", "恢復體力")]
ATTACKS = {101: "突擊", 102: "亂射", 103: "連環斬", 104: "火攻", 105: "奇襲"}


def write(name, lines, encoding):
    with open(os.path.join(HERE, name), "wb") as out:
        out.write("".join(line + "\r\n" for line in lines).encode(encoding))


def text_table():
    lines = ["[STRING]"]
    for i, name in enumerate(CITIES, 1):
        lines.append(f"String = {12000 + i},{name}")
    for i, (name, _) in enumerate(SOLDIERS, 1):
        lines.append(f"String = {13000 + i},{name}")
    for i, (_, text) in enumerate(SOLDIERS, 1):
        lines.append(f"String = {13500 + i},{text}")
    for i, (name, _) in enumerate(THINGS, 1):
        lines.append(f"String = {14000 + i},{name}")
    for i, (_, text) in enumerate(THINGS, 1):
        lines.append(f"String = {15000 + i},{text}")
    for number, name in ATTACKS.items():
        lines.append(f"String = {23000 + number},{name}")
    write("TermText.ini", lines, "big5")


def records(section, rows):
    lines = []
    for row in rows:
        lines.append(f"[{section}]")
        lines.extend(f"{key} = {value}" for key, value in row)
        lines.append("")
    return lines


def data_files():
    cities = [[("ID", i), ("Name", name), ("Garrison", (i % 5) + 1), ("Product", (i % 5) + 1),
               ("Gold", 1000 * i + 500), ("TaxRate", f"{0.05 * i:g}")]
              for i, name in enumerate(CITIES, 1)]
    write("City.ini", records("City", cities), "big5")
    soldiers = [[("ID", i), ("Name", name), ("Attack", 40 + 7 * i), ("Defence", 30 + 5 * i),
                 ("Speed", f"{1 + 0.25 * i:g}"), ("Special", 100 + i if i % 2 else 200 + i)]
                for i, (name, _) in enumerate(SOLDIERS, 1)]
    write("Soldier.ini", records("Soldier", soldiers), "big5")
    things = [[("ID", i), ("Name", name), ("Price", 150 * i), ("Weight", f"{0.5 * i:g}"),
               ("ForSoldier", i if i < 5 else 0)]
              for i, (name, _) in enumerate(THINGS, 1)]
    write("Thing.ini", records("Thing", things), "big5")


def settings():
    lines = [
        "[OrvoEdit]",
        "简体中文版=0",
        "TermText=TermText.ini",
        "",
        "[City.ini]",
        "Count=6", "String=2", "Float=6", "type=CITY", "City=城市",
        "1=编号", "2=名称", "3=驻军,SOLDIER", "4=特产,THING", "5=金钱", "6=税率",
        "",
        "[Soldier.ini]",
        "Count=6", "String=2", "Float=5", "type=SOLDIER", "Soldier=兵种",
        "1=编号", "2=名称", "3=攻击", "4=防御", "5=速度", "6=必杀技,SuperAtk",
        "",
        "[Thing.ini]",
        "Count=5", "String=2", "Float=4", "type=THING", "Thing=物品",
        "1=编号", "2=名称", "3=价格", "4=重量", "5=适用兵种,SOLDIER",
        "",
    ]
    write("OrvoIni.ini", lines, "gbk")


if __name__ == "__main__":
    text_table()
    data_files()
    settings()
