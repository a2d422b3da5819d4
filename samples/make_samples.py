#!/usr/bin/env python3
"""Writes the sample files of samples/ (Windows-1252, CR LF), deterministically.

    python3 samples/make_samples.py [OUTDIR]
"""
import os
import random
import sys

out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
rng = random.Random(1234)

CITIES = ["SÃO PAULO", "BELÉM", "GOIÂNIA", "FLORIANÓPOLIS", "MACEIÓ", "VITÓRIA", "CUIABÁ", "JUNDIAÍ"]
NAMES = ["TRANSPORTES ARAÚJO LTDA", "COMÉRCIO GONÇALVES ME", "INDÚSTRIA FALCÃO S.A.",
         "DISTRIBUIÇÃO PEÑA LTDA", "LOGÍSTICA BRANDÃO", "CERÂMICA SÁ & CIA"]
COLS = [("CTRC", 9), ("EMISSAO", 10), ("REMETENTE", 26), ("DESTINO", 16), ("UF", 2), ("PESO KG", 10),
        ("FRETE R$", 12)]


def ruler():
    return "+" + "+".join("-" * w for _, w in COLS) + "+"


def row(values):
    cells = []
    for (name, w), v in zip(COLS, values):
        v = str(v)
        cells.append(v.rjust(w) if name in ("PESO KG", "FRETE R$", "CTRC") else v.ljust(w))
    return "|" + "|".join(cells) + "|"


def data_row(n):
    return row([f"{n:09d}", f"{rng.randint(1, 28):02d}/{rng.randint(1, 12):02d}/2026", rng.choice(NAMES),
                rng.choice(CITIES), rng.choice(["SP", "PA", "GO", "SC"]),
                f"{rng.randint(1, 99999) / 100:.2f}".replace(".", ","),
                f"{rng.randint(100, 9999999) / 100:.2f}".replace(".", ",")])


def report(title, pages, rows_per_page, barcode=True, esc0=False):
    lines = []
    n = 1000
    for p in range(1, pages + 1):
        if barcode and p % 2 == 1:
            lines.append("\x10" + f"{34191790010:011d}{p:05d}")  # keys the title line below
        lines.append(f"{title:^60}{'PÁGINA: ' + format(p, '04d'):>30}")
        if esc0 and p == 1:
            lines.append("\x1b0" + "EMISSÃO: 12/12/2026  USUÁRIO: JOÃO")
        else:
            lines.append("EMISSÃO: 12/12/2026  USUÁRIO: JOÃO")
        lines.append(ruler())
        lines.append(row([name for name, _ in COLS]))
        lines.append(ruler())
        for _ in range(rows_per_page):
            n += 1
            lines.append(data_row(n))
        lines.append(ruler())
        if p < pages:
            lines.append("\x0c")
    return lines


def write(name, lines, final_break=True):
    data = "\r\n".join(lines) + ("\r\n" if final_break else "")
    with open(os.path.join(out, name), "wb") as f:
        f.write(data.encode("cp1252"))


write("REL0001#0099ABC[1].orvweb", report("RELATÓRIO DE CONHECIMENTOS EMITIDOS", 3, 40))
write("POR0001#0099ABC[1].orvweb", report("CONHECIMENTO DE TRANSPORTE", 2, 70, barcode=True))
write("TRAclientes[1].orvweb", ["CODIGO;NOME;CIDADE"] +
      [f"{i};{rng.choice(NAMES)};{rng.choice(CITIES)}" for i in range(1, 21)])
write("QLK202-ab12cd0523[1].orvweb", ["FORNECEDOR;VENCIMENTO;VALOR"] +
      [f"{rng.choice(NAMES)};{rng.randint(1, 28):02d}/12/2026;{rng.randint(100, 99999) / 100:.2f}"
       for _ in range(15)])
write("CSVvendas[1].orvweb", ["MES;VENDAS;FRETES"] + [f"{m:02d}/2026;{rng.randint(10, 999)};{rng.randint(5, 99)}"
                                                     for m in range(1, 13)])
