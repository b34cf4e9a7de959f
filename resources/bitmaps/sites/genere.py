#!/usr/bin/env python3
"""Draws the pictures of the bridge-site windows: 24-bit BMP files without a
colour table, at the sizes the windows draw them.  Needs ImageMagick's
convert.  Run from any folder; the files are written next to this script."""
import os
import subprocess

ICI = os.path.dirname(os.path.abspath(__file__))
G = 'rgb(192,192,192)'
F = 'DejaVu-Sans'
FB = 'DejaVu-Sans-Bold'


def bevel(w, h, creux=False):
    haut, bas = ('rgb(128,128,128)', 'white') if creux else ('white', 'rgb(128,128,128)')
    return ['-stroke', haut, '-draw', f'line 0,0 {w-1},0', '-draw', f'line 0,0 0,{h-1}',
            '-stroke', bas, '-draw', f'line 0,{h-1} {w-1},{h-1}',
            '-draw', f'line {w-1},0 {w-1},{h-1}', '-stroke', 'none']


def ecrit(nom, w, h, fond, ops):
    cmd = ['convert', '-size', f'{w}x{h}', f'xc:{fond}'] + ops + [
        '-type', 'TrueColor', '-define', 'bmp:format=bmp3', f'BMP3:{os.path.join(ICI, nom)}.bmp']
    subprocess.run(cmd, check=True)


def texte(t, police, taille, couleur, gravite, x, y):
    return ['-font', police, '-pointsize', str(taille), '-fill', couleur, '-gravity', gravite,
            '-annotate', f'+{x}+{y}', t]


# Display-kind buttons, 49 x 46: chosen (lit, sunken) and not chosen (raised).
for nom, haut, bas in [('D', 'D', 'mm'), ('V24h', 'V24', 'mm/h'), ('V24h_EX', 'V24ex', 'mm/h'),
                       ('T', 'T', '°C')]:
    for choisi in (True, False):
        fond = 'rgb(255,255,187)' if choisi else G
        couleur = 'rgb(200,0,0)' if choisi else 'rgb(0,0,128)'
        ops = bevel(49, 46, creux=choisi)
        ops += texte(haut, FB, 13 if len(haut) < 4 else 10, couleur, 'north', 0, 7)
        ops += texte(bas, F, 9, 'rgb(64,64,64)', 'south', 0, 6)
        ecrit(f'{nom}_BMP' if choisi else f'{nom}_NS_BMP', 49, 46, fond, ops)

# Logo of the About zone, 137 x 48.
ecrit('LOGO_NEW', 137, 48, 'rgb(0,0,96)', bevel(137, 48) + [
    '-stroke', 'rgb(255,200,0)', '-strokewidth', '3', '-fill', 'none',
    '-draw', 'arc 6,14 50,58 180,360', '-draw', 'line 6,36 50,36',
    '-draw', 'line 17,36 17,24', '-draw', 'line 28,36 28,20', '-draw', 'line 39,36 39,24',
    '-stroke', 'none'] + texte('TARVANE', FB, 15, 'white', 'northwest', 56, 8) +
    texte('Korvin', F, 10, 'rgb(255,200,0)', 'northwest', 58, 28))
