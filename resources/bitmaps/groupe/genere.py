#!/usr/bin/env python3
"""Draws the pictures of the sensor-group view: 24-bit BMP files without a
colour table, at the sizes the view draws them.  Needs ImageMagick's convert.
Run from any folder; the files are written next to this script."""
import os
import subprocess

ICI = os.path.dirname(os.path.abspath(__file__))
G = 'rgb(192,192,192)'
F = 'DejaVu-Sans'
FB = 'DejaVu-Sans-Bold'


def bevel(w, h):
    return ['-stroke', 'white', '-draw', f'line 0,0 {w-1},0', '-draw', f'line 0,0 0,{h-1}',
            '-stroke', 'rgb(128,128,128)', '-draw', f'line 0,{h-1} {w-1},{h-1}',
            '-draw', f'line {w-1},0 {w-1},{h-1}', '-stroke', 'none']


def ecrit(nom, w, h, fond, ops):
    cmd = ['convert', '-size', f'{w}x{h}', f'xc:{fond}'] + ops + [
        '-type', 'TrueColor', '-define', 'bmp:format=bmp3', f'BMP3:{os.path.join(ICI, nom)}.bmp']
    subprocess.run(cmd, check=True)


def texte(t, police, taille, couleur, gravite, x, y):
    return ['-font', police, '-pointsize', str(taille), '-fill', couleur, '-gravity', gravite,
            '-annotate', f'+{x}+{y}', t]


def unite(nom, haut, bas):
    ecrit(nom, 54, 32, G, bevel(54, 32) + texte(haut, FB, 11, 'rgb(0,0,128)', 'north', 0, 2) +
          texte(bas, F, 10, 'rgb(128,0,0)', 'south', 0, 2))


for nom, haut, bas in [('CDT_BMP', 'D-Do', 'mm'), ('TC_BMP', 'T-To', '°C'),
                       ('TAC_BMP', 'Ta-Tao', '°C'), ('TBC_BMP', 'Tb-Tbo', '°C'),
                       ('CDX_BMP', 'X-Xo', 'mm'), ('CDY_BMP', 'Y-Yo', 'mm'),
                       ('CDX_MRAD_BMP', 'Ix-Ixo', 'mrad'), ('CDY_MRAD_BMP', 'Iy-Iyo', 'mrad'),
                       ('CDA_MRAD_BMP', 'A-Ao', 'mrad')]:
    unite(nom, haut, bas)

# Curve settings: a small chart.
ecrit('COURBE_BMP', 54, 32, G, bevel(54, 32) + [
    '-fill', 'black', '-draw', 'rectangle 4,4 49,27',
    '-stroke', 'rgb(128,128,128)', '-draw', 'line 4,15 49,15', '-draw', 'line 19,4 19,27',
    '-draw', 'line 34,4 34,27', '-strokewidth', '2', '-fill', 'none',
    '-stroke', 'red', '-draw', 'polyline 6,20 14,14 22,17 30,9 38,12 47,7',
    '-stroke', 'rgb(0,255,0)', '-draw', 'polyline 6,24 14,22 22,24 30,19 38,21 47,17',
    '-stroke', 'rgb(0,128,255)', '-draw', 'polyline 6,10 14,12 22,8 30,13 38,10 47,12'])

# RINKA section selector: the four sections of the sensor, the chosen one lit.
for s in range(1, 5):
    ops = bevel(103, 109) + texte(f'Section {s}', FB, 12, 'rgb(0,0,128)', 'north', 0, 4)
    ops += ['-gravity', 'northwest']
    for k in range(1, 5):
        x = 12 + ((k - 1) % 2) * 42
        y = 26 + ((k - 1) // 2) * 40
        lit = k == s
        ops += ['-fill', 'rgb(255,0,0)' if lit else 'rgb(160,160,160)', '-stroke', 'black',
                '-draw', f'rectangle {x},{y} {x+36},{y+34}', '-stroke', 'none']
        ops += texte(str(k), FB, 16, 'white' if lit else 'rgb(64,64,64)', 'northwest', x + 13, y + 8)
    ecrit(f'RINKA_SECTION_{s}_BMP', 103, 109, G, ops)


def etiquette(nom, w, h, t, taille, couleur):
    ecrit(nom, w, h, G, bevel(w, h) + texte(t, FB, taille, couleur, 'center', 0, 0))


etiquette('TEMPS_SEUL_BMP', 57, 23, 'Temps', 12, 'rgb(0,0,128)')
etiquette('TEMPS_SEUL_UK_BMP', 57, 23, 'Time', 12, 'rgb(0,0,128)')
etiquette('SECONDE_BMP', 35, 23, 's', 14, 'rgb(128,0,0)')
etiquette('HEURE_BMP', 35, 23, 'h', 14, 'rgb(128,0,0)')
etiquette('SANS_TRAITEMENT_FR', 143, 23, 'Sans correction marée', 11, 'rgb(64,64,64)')
etiquette('AVEC_TRAITEMENT_FR', 143, 23, 'Avec correction marée', 11, 'rgb(0,128,0)')
etiquette('SANS_TRAITEMENT_UK', 143, 23, 'Without tide correction', 10, 'rgb(64,64,64)')
etiquette('AVEC_TRAITEMENT_UK', 143, 23, 'With tide correction', 11, 'rgb(0,128,0)')
ecrit('PETIT_LOGO', 92, 23, 'rgb(0,0,96)',
      texte('TARVANE', FB, 13, 'rgb(255,255,187)', 'center', 0, -1) +
      ['-fill', 'rgb(255,0,0)', '-draw', 'rectangle 6,19 85,20'])


def bouton(nom, w, haut, bas, couleur):
    corps = ['-stroke', 'black', '-draw', f'roundrectangle 4,4 {w-5},27 4,4', '-stroke', 'none']
    ecrit(nom, w, 46, G, bevel(w, 46) + ['-fill', couleur] + corps +
          texte(haut, FB, 11, 'white', 'north', 0, 8) + texte(bas, F, 9, 'black', 'south', 0, 4))
    corps_ns = ['-stroke', 'rgb(128,128,128)', '-draw', f'roundrectangle 4,4 {w-5},27 4,4',
                '-stroke', 'none']
    ecrit(nom + '_NS', w, 46, G, bevel(w, 46) + ['-fill', 'rgb(170,170,170)'] + corps_ns +
          texte(haut, FB, 11, 'rgb(230,230,230)', 'north', 0, 8) +
          texte(bas, F, 9, 'rgb(110,110,110)', 'south', 0, 4))


bouton('HLS', 49, 'HLS', 'niveau', 'rgb(0,96,192)')
bouton('WPS1D', 49, 'WPS', '1D', 'rgb(0,128,96)')
bouton('WPS2D', 49, 'WPS', '2D', 'rgb(0,128,128)')
bouton('KYL', 49, 'KYL', 'incl.', 'rgb(160,96,0)')
bouton('ZORT', 49, 'ZORT', 'dist.', 'rgb(128,0,128)')
bouton('DOUBLEZORT', 50, 'ZORT', 'double', 'rgb(160,0,96)')
bouton('RINKA', 49, 'RINKA', '4 sect.', 'rgb(192,32,32)')
bouton('DT', 49, 'DT', 'temp.', 'rgb(192,96,0)')


def feu(nom, couleur, t):
    ops = bevel(39, 32) + ['-fill', 'rgb(48,48,48)', '-draw', 'roundrectangle 5,3 33,28 5,5',
                           '-fill', couleur, '-stroke', 'black', '-draw', 'circle 19,15 19,7',
                           '-stroke', 'none']
    if t:
        ops += texte('T', FB, 10, 'white', 'southeast', 7, 3)
    ecrit(nom, 39, 32, G, ops)


feu('FEU_VERT_FICHIER', 'rgb(0,230,0)', False)
feu('FEU_VERT_FICHIER_T', 'rgb(0,230,0)', True)
feu('FEU_ROUGE_FICHIER', 'rgb(230,0,0)', False)
feu('FEU_ROUGE_FICHIER_T', 'rgb(230,0,0)', True)
