#!/usr/bin/env python3
"""Draws the pictures of the alignment-site windows: the phase tabs of the
right column (selected and not selected) and the recording lights; 24-bit BMP
files without a colour table.  Needs ImageMagick's convert.  The files are
written next to this script (the bridge-site pictures come from genere.py)."""
import os
import subprocess

ICI = os.path.dirname(os.path.abspath(__file__))
F = 'DejaVu-Sans-Bold'


def ecrit(nom, w, h, fond, ops):
    cmd = ['convert', '-size', f'{w}x{h}', f'xc:{fond}'] + ops + [
        '-type', 'TrueColor', '-define', 'bmp:format=bmp3', f'BMP3:{os.path.join(ICI, nom)}.bmp']
    subprocess.run(cmd, check=True)


def onglet(nom, h, haut, bas, choisi):
    fond = 'rgb(255,255,187)' if choisi else 'rgb(192,192,192)'
    texte = 'rgb(0,0,160)' if choisi else 'rgb(128,128,128)'
    clair, sombre = ('rgb(128,128,128)', 'white') if choisi else ('white', 'rgb(128,128,128)')
    ops = ['-stroke', clair, '-draw', f'line 0,0 47,0', '-draw', f'line 0,0 0,{h-1}',
           '-stroke', sombre, '-draw', f'line 0,{h-1} 47,{h-1}', '-draw', f'line 47,0 47,{h-1}',
           '-stroke', 'none', '-font', F, '-fill', texte, '-gravity', 'center',
           '-pointsize', '10', '-annotate', '+0-7', haut, '-pointsize', '16', '-annotate', '+0+9', bas]
    ecrit(nom, 48, h, fond, ops)


onglet('PHASE1', 48, 'PHASE', '1', True)
onglet('PHASE1_NS', 48, 'PHASE', '1', False)
onglet('PHASE3_ARVEL', 45, 'PHASE', '2', True)
onglet('PHASE2_ARVEL_NS', 45, 'PHASE', '2', False)
ecrit('TYPE_NS', 48, 48, 'rgb(192,192,192)',
      ['-stroke', 'rgb(160,160,160)', '-fill', 'none', '-draw', 'rectangle 3,3 44,44'])
for nom, c in [('FEU_VERT', 'rgb(0,200,0)'), ('FEU_ROUGE', 'rgb(220,0,0)')]:
    ecrit(nom, 30, 26, 'rgb(192,192,192)',
          ['-fill', c, '-stroke', 'black', '-draw', 'circle 15,13 15,3'])
