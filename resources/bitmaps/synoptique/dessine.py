#!/usr/bin/env python3
"""Draws the pictures of the hydraulic synoptic (24-bit BMP, no colour table)
and the demo installations' background diagrams.  Run from this folder:
    python3 dessine.py
It rewrites every .bmp here and the backgrounds under resources/demo/."""
import math
import os
import struct

ICI = os.path.dirname(os.path.abspath(__file__))
DEMO = os.path.normpath(os.path.join(ICI, "..", "..", "demo"))

# 5 x 7 letters for the labels (rows top to bottom, '#' = ink).
POLICE = {
    'A': [" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"],
    'B': ["#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "],
    'C': [" ####", "#    ", "#    ", "#    ", "#    ", "#    ", " ####"],
    'D': ["#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "],
    'E': ["#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"],
    'F': ["#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "],
    'G': [" ####", "#    ", "#    ", "# ###", "#   #", "#   #", " ####"],
    'H': ["#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"],
    'I': [" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "],
    'K': ["#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"],
    'L': ["#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"],
    'M': ["#   #", "## ##", "# # #", "#   #", "#   #", "#   #", "#   #"],
    'N': ["#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"],
    'O': [" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "],
    'P': ["#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "],
    'Q': [" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"],
    'R': ["#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"],
    'S': [" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "],
    'T': ["#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "],
    'U': ["#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "],
    'V': ["#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "],
    'W': ["#   #", "#   #", "#   #", "#   #", "# # #", "## ##", "#   #"],
    'X': ["#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"],
    'Y': ["#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "],
    'Z': ["#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"],
    '0': [" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "],
    '1': ["  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "],
    '2': [" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"],
    '3': ["#### ", "    #", "    #", " ### ", "    #", "    #", "#### "],
    '4': ["   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "],
    '5': ["#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "],
    '6': [" ### ", "#    ", "#    ", "#### ", "#   #", "#   #", " ### "],
    '7': ["#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "],
    '8': [" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "],
    '9': [" ### ", "#   #", "#   #", " ####", "    #", "    #", " ### "],
    '-': ["     ", "     ", "     ", "#####", "     ", "     ", "     "],
    '/': ["    #", "   # ", "   # ", "  #  ", " #   ", " #   ", "#    "],
    '.': ["     ", "     ", "     ", "     ", "     ", "     ", "  #  "],
    ' ': ["     "] * 7,
}


class Image:
    def __init__(self, l, h, fond=(192, 192, 192)):
        self.l, self.h = l, h
        self.p = [[fond] * l for _ in range(h)]

    def point(self, x, y, c):
        x, y = int(round(x)), int(round(y))
        if 0 <= x < self.l and 0 <= y < self.h:
            self.p[y][x] = c

    def rect(self, x0, y0, x1, y1, c):  # x1, y1 excluded
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.l, x1)):
                self.p[y][x] = c

    def cadre(self, x0, y0, x1, y1, c, e=1):
        self.rect(x0, y0, x1, y0 + e, c)
        self.rect(x0, y1 - e, x1, y1, c)
        self.rect(x0, y0, x0 + e, y1, c)
        self.rect(x1 - e, y0, x1, y1, c)

    def disque(self, cx, cy, r, c):
        for y in range(self.h):
            for x in range(self.l):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                    self.p[y][x] = c

    def anneau(self, cx, cy, r, e, c):
        for y in range(self.h):
            for x in range(self.l):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                if r - e <= d <= r:
                    self.p[y][x] = c

    def polygone(self, pts, c):
        ys = [p[1] for p in pts]
        for y in range(max(0, int(min(ys))), min(self.h, int(max(ys)) + 1)):
            yc = y + 0.5
            xs = []
            for i in range(len(pts)):
                (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % len(pts)]
                if (y0 <= yc < y1) or (y1 <= yc < y0):
                    xs.append(x0 + (yc - y0) * (x1 - x0) / (y1 - y0))
            xs.sort()
            for a, b in zip(xs[::2], xs[1::2]):
                for x in range(max(0, int(math.ceil(a - 0.5))), min(self.l, int(math.floor(b - 0.5)) + 1)):
                    self.p[y][x] = c

    def trait(self, x0, y0, x1, y1, c, e=1):
        n = int(max(abs(x1 - x0), abs(y1 - y0)) * 2) + 1
        for i in range(n + 1):
            x = x0 + (x1 - x0) * i / n
            y = y0 + (y1 - y0) * i / n
            self.rect(int(x - e / 2 + 0.5), int(y - e / 2 + 0.5), int(x - e / 2 + 0.5) + e, int(y - e / 2 + 0.5) + e, c)

    def texte(self, x, y, t, c, echelle=1):
        for ch in t.upper():
            g = POLICE.get(ch, POLICE[' '])
            for j, ligne in enumerate(g):
                for i, v in enumerate(ligne):
                    if v == '#':
                        self.rect(x + i * echelle, y + j * echelle, x + (i + 1) * echelle, y + (j + 1) * echelle, c)
            x += 6 * echelle

    def relief(self, x0, y0, x1, y1, enfonce=False):
        clair, sombre = (255, 255, 255), (128, 128, 128)
        if enfonce:
            clair, sombre = sombre, clair
        self.rect(x0, y0, x1, y0 + 1, clair)
        self.rect(x0, y0, x0 + 1, y1, clair)
        self.rect(x0, y1 - 1, x1, y1, sombre)
        self.rect(x1 - 1, y0, x1, y1, sombre)

    def ecrit(self, chemin):
        ligne = (self.l * 3 + 3) // 4 * 4
        pixels = bytearray()
        for y in range(self.h - 1, -1, -1):
            rangee = bytearray()
            for r, g, b in self.p[y]:
                rangee += bytes((b, g, r))
            rangee += b"\0" * (ligne - len(rangee))
            pixels += rangee
        entete = struct.pack("<IiiHHIIiiII", 40, self.l, self.h, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
        fichier = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(pixels), 0, 0, 54)
        with open(chemin, "wb") as f:
            f.write(fichier + entete + pixels)


GRIS = (192, 192, 192)
ROUGE = (220, 30, 30)
VERT = (30, 190, 60)
ORANGE = (255, 150, 20)
NOIR = (20, 20, 20)
BLEU = (40, 90, 230)
JAUNE = (250, 220, 40)
EAU = (70, 140, 230)
TUYAU = (60, 60, 70)


def sauve(nom, image):
    image.ecrit(os.path.join(ICI, nom + ".bmp"))


def interrupteur(nom, marche):
    im = Image(53, 22, GRIS)
    im.rect(2, 3, 51, 19, (90, 90, 90))
    im.relief(2, 3, 51, 19, True)
    im.rect(4, 5, 49, 17, VERT if marche else (150, 40, 40))
    im.texte(7 if marche else 30, 8, "ON" if marche else "OFF", (255, 255, 255)) if marche else im.texte(26, 8, "OFF", (255, 255, 255))
    kx = 30 if marche else 4
    im.rect(kx, 4, kx + 19, 18, (220, 220, 220))
    im.relief(kx, 4, kx + 19, 18)
    for i in range(3):
        im.rect(kx + 6 + 3 * i, 7, kx + 7 + 3 * i, 15, (140, 140, 140))
    sauve(nom, im)


def bouton_absent():
    im = Image(58, 25, GRIS)
    im.rect(4, 4, 54, 21, (170, 170, 170))
    im.relief(4, 4, 54, 21, True)
    im.trait(10, 8, 48, 17, (120, 120, 120), 2)
    im.trait(10, 17, 48, 8, (120, 120, 120), 2)
    sauve("BT_NON", im)


def feu(nom, c):
    im = Image(30, 31, GRIS)
    im.disque(15, 15.5, 13, (60, 60, 60))
    im.disque(15, 15.5, 11, c)
    im.disque(11, 11, 3.5, tuple(min(255, v + 110) for v in c))
    sauve(nom, im)


def rack_config():
    im = Image(54, 20, (255, 255, 255))
    im.rect(3, 3, 17, 17, (90, 90, 110))
    for i in range(3):
        im.rect(5, 5 + 4 * i, 15, 7 + 4 * i, (170, 200, 255))
        im.rect(12, 5 + 4 * i, 14, 7 + 4 * i, VERT)
    im.texte(20, 7, "RACK", NOIR)
    sauve("RACK_CONFIG", im)


def cellule(nom, c, marque=None):
    im = Image(16, 16, GRIS)
    if c is None:
        im.rect(2, 2, 14, 14, (205, 205, 205))
        im.relief(2, 2, 14, 14, True)
    else:
        im.disque(8, 8, 7, (70, 70, 70))
        im.disque(8, 8, 6, c)
        im.disque(6, 6, 2, tuple(min(255, v + 100) for v in c))
    if marque == 'x':
        im.trait(4, 4, 11, 11, NOIR)
        im.trait(4, 11, 11, 4, NOIR)
    if marque == '-':
        im.rect(4, 7, 12, 9, (255, 255, 255))
    sauve(nom, im)


def vanne_ronde(nom, c, ouverte=None):
    im = Image(20, 20, GRIS)
    im.disque(10, 10, 9, (50, 50, 50))
    im.disque(10, 10, 8, c)
    if ouverte is True:
        im.rect(3, 8, 17, 12, (255, 255, 255))
    elif ouverte is False:
        im.rect(8, 3, 12, 17, (255, 255, 255))
    elif ouverte == 'x':
        im.trait(5, 5, 14, 14, (255, 255, 255), 2)
        im.trait(5, 14, 14, 5, (255, 255, 255), 2)
    sauve(nom, im)


def pression(nom, c, angle):
    im = Image(24, 24, GRIS)
    im.disque(12, 12, 11, (40, 40, 40))
    im.disque(12, 12, 9.5, (250, 250, 250))
    im.anneau(12, 12, 9.5, 2, c)
    a = math.radians(angle)
    im.trait(12, 12, 12 + 7 * math.cos(a), 12 - 7 * math.sin(a), NOIR, 2)
    im.disque(12, 12, 1.8, NOIR)
    sauve(nom, im)


def papillon(l, h, c, vertical=False, socle=False):
    """Valve symbol: two triangles meeting at their tips, with a stem."""
    im = Image(l, h, GRIS)
    if not vertical:
        haut = 4 if socle else 3
        m = (haut + h - 1) / 2
        im.polygone([(1, haut), (l / 2, m), (1, h - 1)], c)
        im.polygone([(l - 1, haut), (l / 2, m), (l - 1, h - 1)], c)
        im.trait(1, haut, 1, h - 1, NOIR)
        im.trait(l - 2, haut, l - 2, h - 1, NOIR)
        im.trait(1, haut, l / 2, m, NOIR)
        im.trait(1, h - 1, l / 2, m, NOIR)
        im.trait(l - 2, haut, l / 2, m, NOIR)
        im.trait(l - 2, h - 1, l / 2, m, NOIR)
        im.trait(l / 2, 1, l / 2, m, NOIR)
        im.rect(int(l / 2) - 3, 0, int(l / 2) + 3, 2, NOIR)
    else:
        m = h / 2
        im.polygone([(1, 0), (l - 1, 0), (l / 2, m)], c)
        im.polygone([(1, h), (l - 1, h), (l / 2, m)], c)
        im.trait(1, 0, l - 2, 0, NOIR)
        im.trait(1, h - 1, l - 2, h - 1, NOIR)
        im.trait(1, 0, l / 2, m, NOIR)
        im.trait(l - 2, 0, l / 2, m, NOIR)
        im.trait(1, h - 1, l / 2, m, NOIR)
        im.trait(l - 2, h - 1, l / 2, m, NOIR)
    return im


def chiffre_selecteur(nom, l, h, c):
    im = Image(l, h, GRIS)
    im.rect(1, 1, l - 1, h - 1, (50, 50, 50))
    im.rect(2, 2, l - 2, h - 2, c)
    im.rect(3, 3, l - 3, 5 if h < l else 4, tuple(min(255, v + 90) for v in c))
    sauve(nom, im)


def pompe(nom, c):
    im = Image(16, 16, GRIS)
    im.disque(8, 8, 7.5, NOIR)
    im.disque(8, 8, 6, c)
    im.polygone([(5, 3.5), (13, 8), (5, 12.5)], (255, 255, 255) if c != NOIR else (200, 200, 200))
    sauve(nom, im)


def pictos():
    interrupteur("BT_ON", True)
    interrupteur("BT_OFF", False)
    bouton_absent()
    # The four lights are one set for the whole program: the valve modules
    # of the rack view show the black and orange ones beside these.
    feu("FEU_VERT", (40, 220, 60))
    feu("FEU_ROUGE", (230, 30, 30))
    feu("FEU_NOIR", (35, 35, 35))
    feu("FEU_ORANGE", (250, 150, 20))
    rack_config()
    cellule("ALARME_SANS_VIDE", None)
    cellule("ALARME_SANS", (150, 150, 150))
    cellule("ALARME_ROUGE", ROUGE)
    cellule("ALARME_ORANGE", ORANGE)
    cellule("ALARME_NORMAL", (120, 200, 120))
    cellule("ALARME_VERTE", (20, 200, 40))
    cellule("ALARME_BLEU", BLEU)
    cellule("ALARME_JAUNE", JAUNE)
    cellule("ALARME_HORS_BORNES", (170, 40, 200), 'x')
    vanne_ronde("VANNE_INTER_BMP", ORANGE)
    vanne_ronde("VANNE_FERME_BMP", ROUGE, False)
    vanne_ronde("VANNE_OUVERTE_BMP", VERT, True)
    vanne_ronde("VANNE_SANS_BMP", NOIR, 'x')
    pression("PRESSION_MINI_BMP", BLEU, 200)
    pression("PRESSION_NORMALE_BMP", VERT, 90)
    pression("PRESSION_MAXI_BMP", ROUGE, -20)
    for suffixe, c in (("ORANGE", ORANGE), ("ROUGE", ROUGE), ("NOIR", NOIR)):
        sauve("VANNE_HG_%s_BMP" % suffixe, papillon(27, 21, c, socle=True))
    sauve("VANNE_HG_VERT_BMP", papillon(27, 22, VERT, socle=True))
    for suffixe, c in (("ORANGE", ORANGE), ("ROUGE", ROUGE), ("VERT", VERT), ("NOIR", NOIR)):
        sauve("VANNE_HP_%s_BMP" % suffixe, papillon(19, 15, c))
        sauve("VANNE_VP_%s_BMP" % suffixe, papillon(15, 18, c, vertical=True))
    for suffixe, c in (("JAUNE", JAUNE), ("VERT", VERT), ("ROUGE", ROUGE), ("BLEU", BLEU)):
        chiffre_selecteur("VR1_%s_BMP" % suffixe, 18, 13, c)
        chiffre_selecteur("VR2_%s_BMP" % suffixe, 13, 18, c)
    pompe("POMPE_NOIRE_BMP", NOIR)
    pompe("POMPE_ROUGE_BMP", ROUGE)
    pompe("POMPE_VERTE_BMP", VERT)


# --- Background of the demo installations -----------------------------------
# Drawn at (50, 60) of the window: a point (x, y) of the window is
# (x - 50, y - 60) here.  The element positions of BMP_POS.INI are window
# points; the diagram leaves room for the symbols there.
FOND = (236, 240, 232)


def tuyau(im, x0, y0, x1, y1):
    im.trait(x0 - 50, y0 - 60, x1 - 50, y1 - 60, TUYAU, 5)
    im.trait(x0 - 50, y0 - 60, x1 - 50, y1 - 60, EAU, 3)


def cuve(im, x, y, l, h, nom):
    x -= 50
    y -= 60
    im.rect(x, y, x + l, y + h, (40, 40, 50))
    im.rect(x + 2, y + 2, x + l - 2, y + h - 2, (245, 245, 245))
    im.rect(x + 2, y + h // 3, x + l - 2, y + h - 2, EAU)
    for k in range(1, 4):
        im.rect(x + l - 8, y + k * h // 4, x + l - 2, y + k * h // 4 + 1, NOIR)
    im.texte(x + (l - 6 * len(nom)) // 2, y - 11, nom, NOIR)


def pot(im, x, y, nom):
    """A levelling sensor pot at window point (x, y)."""
    im.rect(x - 50 - 8, y - 60 - 10, x - 50 + 8, y - 60 + 10, (40, 40, 50))
    im.rect(x - 50 - 6, y - 60 - 8, x - 50 + 6, y - 60 + 8, (235, 235, 235))
    im.rect(x - 50 - 6, y - 60, x - 50 + 6, y - 60 + 8, EAU)
    im.texte(x - 50 - 3 * len(nom), y - 60 - 21, nom, (30, 30, 110))


def libelle(im, x, y, t, c=NOIR):
    im.texte(x - 50, y - 60, t, c)


def fond_demo(chemin, vr2):
    im = Image(720, 325, FOND)
    im.cadre(0, 0, 720, 325, (120, 120, 120))
    libelle(im, 60, 68, "RESEAU 1 - CIRCUIT HYDRAULIQUE", (60, 60, 60))
    # Tank, pump and the fill / drain lines of VR1.
    cuve(im, 80, 120, 70, 120, "VR1")
    tuyau(im, 150, 215, 320, 215)       # fill line (pump, valve)
    tuyau(im, 150, 150, 320, 150)       # drain line back to the tank
    tuyau(im, 320, 150, 320, 300)       # riser to the sensors
    tuyau(im, 320, 300, 745, 300)       # sensor line
    tuyau(im, 745, 300, 745, 110)
    tuyau(im, 745, 110, 540, 110)       # return with link 1
    tuyau(im, 540, 110, 540, 150)
    tuyau(im, 540, 150, 320, 150)       # link 2
    libelle(im, 160, 232, "REMPLISSAGE", (30, 30, 110))
    libelle(im, 160, 128, "VIDANGE", (30, 30, 110))
    libelle(im, 612, 92, "LIEN 1", (30, 30, 110))
    libelle(im, 404, 118, "LIEN 2", (30, 30, 110))
    libelle(im, 214, 190, "POMPE", (30, 30, 110))
    for x, nom in ((380, "HLS01"), (450, "HLS02"), (520, "HLS03"), (590, "HLS04"), (660, "HLS05")):
        tuyau(im, x, 300, x, 285)
        pot(im, x, 275, nom)
    libelle(im, 96, 270, "NIVEAU", (60, 60, 60))
    if vr2:
        libelle(im, 560, 128, "RESEAU 4", (60, 60, 60))
        cuve(im, 560, 175, 60, 60, "VR2")
        tuyau(im, 620, 205, 745, 205)   # fill of VR2 (valve, pump)
        tuyau(im, 560, 205, 320, 205)   # drain of VR2 into the riser
        libelle(im, 628, 222, "REMPLISSAGE", (30, 30, 110))
        libelle(im, 430, 222, "VIDANGE", (30, 30, 110))
        libelle(im, 602, 246, "NIVEAU", (60, 60, 60))
    im.ecrit(chemin)


if __name__ == "__main__":
    pictos()
    fond_demo(os.path.join(DEMO, "synoptique.bmp"), False)
    os.makedirs(os.path.join(DEMO, "hydraulique"), exist_ok=True)
    fond_demo(os.path.join(DEMO, "hydraulique", "synoptique.bmp"), True)
