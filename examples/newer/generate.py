#!/usr/bin/env python3
"""Writes the small synthetic newer-edition game of this folder: a Big5 text table with notes,
two Big5 data files with category columns and a GBK settings file. Run it from any folder."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
CRLF = "\r\n"


def write(name, lines, encoding):
    with open(os.path.join(HERE, name), "wb") as out:
        out.write((CRLF.join(lines) + CRLF).encode(encoding))


cities = ["長安", "洛陽", "許昌", "成都", "建業", "襄陽"]
soldiers = ["步兵", "騎兵", "弓兵", "水軍"]
things = ["青龍刀", "丈八蛇矛", "赤兔馬"]
generals = ["劉備", "關羽", "張飛", "曹操", "孫權", "諸葛亮"]

text = ["[STRING]", "String = 1,天下三分\\n群雄並起;開場白"]
text += [f"String = {12000 + i},{name};城市" for i, name in enumerate(cities, 1)]
text += [f"String = {13000 + i},{name};兵種" for i, name in enumerate(soldiers, 1)]
text += [f"String = {14000 + i},{name}" for i, name in enumerate(things, 1)]
text += [f"String = {25000 + i},{name};武將" for i, name in enumerate(generals, 1)]
text += [""]
write("TermText.ini", text, "big5")

city_rows = [
    # name id, soldier, gold, food, description
    (1, 2, 1200, 8000, "西方古都"),
    (2, 1, 900, 6000, "天下之中"),
    (3, 3, 700, 5000, "許都"),
    (4, 1, 1000, 9000, "天府之國"),
    (5, 4, 1100, 7000, "江東重鎮"),
    (6, 0, 500, 3000, "荊州要地"),
]
lines = ["; synthetic city table"]
for number, (name, soldier, gold, food, desc) in enumerate(city_rows, 1):
    lines += [f"[City{number}]", f"No = {number}", f"Name = {name}\t;城名",
              f"Soldier = {soldier}", f"Gold = {gold}", f"Food = {food}", f"Desc = {desc}", ""]
write("City.ini", lines, "big5")

general_rows = [(1, 4, 75, 78), (2, 4, 97, 75), (3, 4, 98, 30), (4, 3, 72, 91), (5, 5, 67, 80),
                (6, 4, 38, 100)]
lines = []
for number, (city, strength, wisdom) in [(n, r[1:]) for n, r in enumerate(general_rows, 1)]:
    lines += [f"[General{number}]", f"No = {number}", f"Name = {number}", f"City = {city}",
              f"Str = {strength}", f"Int = {wisdom}", ""]
write("General.ini", lines, "big5")

settings = [
    "[PelkIni]",
    "TermText=TermText.ini",
    "[Text]",
    "No=编号,50",
    "Name=名称,90",
    "String=文字,360",
    "Gold=金钱,70",
    "Food=粮食,70",
    "Desc=说明,120",
    "Str=武力,60",
    "Int=智力,60",
    "[City.ini]",
    "Language=1",
    "Name= 城市, 90, CITY",
    "Soldier= 兵种, 80, SOLDIER",
    "[General.ini]",
    "Language=1",
    "Name= 武将, 90, General",
    "City= 所在, 90, city",
    "[TermText.ini]",
    "Language=1",
]
write("Pelkini.ini", settings, "gbk")
