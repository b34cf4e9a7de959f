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
# The lights (FEU_VERT, FEU_ROUGE) are the program's one set, drawn with the
# synoptic's pictures (synoptique/dessine.py).

# The rail-adjustment window: its other phase tabs (the tab named PHASE5 is
# the manual check, shown to the operator as phase 4; PHASE4 the automatic
# check, shown as phase 5), the catenary of phase 2, the rail under the gauges
# of phase 3 and the two pictures of the view switch.
onglet('PHASE2', 45, 'PHASE', '2', True)
onglet('PHASE2_NS', 45, 'PHASE', '2', False)
onglet('PHASE3', 45, 'PHASE', '3', True)
onglet('PHASE3_NS', 45, 'PHASE', '3', False)
onglet('PHASE5', 45, 'PHASE', '4', True)
onglet('PHASE5_NS', 45, 'PHASE', '4', False)
onglet('PHASE4', 45, 'PHASE', '5', True)
onglet('PHASE4_NS', 45, 'PHASE', '5', False)

# Catenary: the wire sagging between its two supports, the carriage on the
# rail below and the four points of the identification.
w, h = 550, 215
ops = ['-stroke', 'rgb(90,90,90)', '-strokewidth', '6', '-draw', 'line 20,185 530,185',
       '-stroke', 'rgb(60,60,60)', '-strokewidth', '3',
       '-draw', 'line 30,30 30,185', '-draw', 'line 520,30 520,185',
       '-fill', 'none', '-stroke', 'rgb(0,0,200)', '-strokewidth', '2',
       '-draw', 'bezier 30,35 200,130 350,130 520,35']
for x, y, t in [(30, 35, '0'), (160, 95, '1'), (275, 118, '2'), (420, 90, '3')]:
    ops += ['-stroke', 'red', '-strokewidth', '2', '-draw', f'line {x},{y} {x},175',
            '-fill', 'red', '-stroke', 'none', '-draw', f'circle {x},{y} {x+4},{y}',
            '-font', F, '-pointsize', '13', '-fill', 'rgb(160,0,0)',
            '-annotate', f'+{x+6}+{y-6}', f'Pt {t}']
ops += ['-fill', 'rgb(166,117,18)', '-stroke', 'black', '-strokewidth', '1',
        '-draw', 'rectangle 255,160 305,180', '-fill', 'black',
        '-draw', 'circle 265,182 269,182', '-draw', 'circle 295,182 299,182',
        '-font', F, '-pointsize', '14', '-fill', 'rgb(0,0,120)', '-annotate', '+330+210',
        'C(X) = a + b.X + c.X²']
ecrit('CHAINETTE', w, h, 'rgb(255,255,187)', ops)

# Rail: a cross-section of the rail on its sleeper under the carriage, the
# catenary wire above, drawn pale so that the gauges read over it.
ops = ['-fill', 'rgb(215,215,215)', '-stroke', 'rgb(150,150,150)',
       '-draw', 'rectangle 60,150 470,175',
       '-fill', 'rgb(200,200,210)', '-draw', 'polygon 230,150 300,150 290,140 275,140 275,95 290,90 290,80 240,80 240,90 255,95 255,140 240,140',
       '-fill', 'none', '-stroke', 'rgb(150,150,220)', '-strokewidth', '2',
       '-draw', 'line 60,20 470,20',
       '-stroke', 'rgb(170,170,170)', '-strokewidth', '1', '-draw', 'rectangle 210,40 320,78',
       '-draw', 'line 265,20 265,40']
ecrit('RAIL', 450, 200, 'rgb(192,192,192)', ops)

# View switch: a histogram (shown in the gauge view) and a rail (shown in the
# histogram view), 54 x 44.
ops = ['-stroke', 'black', '-draw', 'line 4,22 50,22']
for i, v in enumerate([8, -5, 12, 6, -9, 15, 4, -3, 10, -7]):
    x = 6 + 4 * i
    col = 'rgb(0,160,0)' if v > 0 else 'rgb(200,0,0)'
    y0, y1 = (22 - v, 21) if v > 0 else (23, 22 - v)
    ops += ['-fill', col, '-stroke', 'none', '-draw', f'rectangle {x},{y0} {x+2},{y1}']
ecrit('REG_HISTO', 54, 44, 'rgb(255,255,187)', ops)
ecrit('REG_RAIL', 54, 44, 'rgb(255,255,187)',
      ['-fill', 'rgb(140,140,150)', '-stroke', 'black',
       '-draw', 'polygon 17,38 37,38 34,34 29,34 29,14 34,11 34,6 20,6 20,11 25,14 25,34 20,34',
       '-stroke', 'rgb(120,80,10)', '-strokewidth', '3', '-draw', 'line 4,40 50,40'])
