# Lays an INI file of a demo setting (the overlay) over the file of the same
# name laid before it (the base), and prints the result:
#
#   awk -f scripts/superpose-ini.awk [-v strict=1] OVERLAY BASE
#
# The overlay holds only what differs:
#   [Section]      its keys replace the base's keys of that section, in place,
#                  or are added after the section's last key; a section the
#                  base lacks is added at the end of the file, as written
#   -Key           (under a section) removes that key from the base
#   [-Section]     removes that section from the base; followed by [Section],
#                  the overlay's section takes its place whole
#   [-*]           the base is dropped: what follows is the whole file
# Comment lines go with the key that follows them; the lines before the
# overlay's first section are its own notes, not laid (the files the program
# reads through the profile functions hold no comment).  Section and key
# names compare without regard to case, as the program reads them.  The
# base's line ends are kept (CRLF or LF).
#
# A removal that names nothing of the base, or a key or section given twice,
# is an error: an overlay that no longer matches the file under it says so
# instead of going stale in silence.  With strict=1 a key that repeats the
# base's own value is an error too (the overlay would hide a later change of
# the demo).  Errors go to stderr, exit status 1, nothing printed.

function trim(s) {
    sub(/^[ \t]+/, "", s)
    sub(/[ \t]+$/, "", s)
    return s
}
function est_vide(l) { return l ~ /^[ \t]*$/ }
function est_commentaire(l) { return l ~ /^[ \t]*;/ || l ~ /^#/ }
function est_section(l) { return l ~ /^[ \t]*\[.*\][ \t]*$/ }
function nom_section(l) {
    sub(/^[ \t]*\[/, "", l)
    sub(/\][ \t]*$/, "", l)
    return toupper(trim(l))
}
function nom_cle(l) { return toupper(trim(substr(l, 1, index(l, "=") - 1))) }
function valeur(l) { return trim(substr(l, index(l, "=") + 1)) }
function faute(m) {
    printf "%s: %s\n", FICHIER_SUR, m > "/dev/stderr"
    erreur = 1
}
function sort(l) {
    printf "%s%s\n", l, fin_ligne
    derniere_vide = est_vide(l)
}
# The overlay's keys of section s that the base did not have, with their
# comments, then the comment and blank lines held since the base's last key.
function ferme_section(s, i, k, j) {
    if (s != "" && !(s in supprimee)) {
        for (i = 1; i <= nb_cles[s]; i++) {
            k = ordre_cle[s, i]
            if ((s, k) in posee) continue
            for (j = 1; j <= nb_com[s, k]; j++) sort(com[s, k, j])
            sort(ligne_cle[s, k])
        }
    }
    for (i = 1; i <= nb_tenues; i++) sort(tenue[i])
    nb_tenues = 0
}
# Section s of the overlay as written, without its trailing blank lines.
function sort_section_entiere(s, i, n) {
    n = nb_brut[s]
    while (n > 1 && est_vide(brut[s, n])) n--
    for (i = 1; i <= n; i++) sort(brut[s, i])
}

BEGIN {
    FICHIER_SUR = ARGV[1]
    nb_sections = 0; seule = 0; nb_seule = 0; erreur = 0
}

{
    passe = (FILENAME == FICHIER_SUR) ? 1 : 2
    cr = sub(/\r$/, "")
}
FNR == 1 && passe == 1 { fin_sur = cr ? "\r" : "" }
FNR == 1 && passe == 2 { fin_base = cr ? "\r" : "" }

# ---- the overlay
passe == 1 && seule {
    if (est_section($0) && substr(nom_section($0), 1, 1) == "-")
        faute("line " FNR ": nothing is left to remove after [-*]")
    ligne_seule[++nb_seule] = $0
    next
}
passe == 1 && est_section($0) {
    s = nom_section($0)
    if (s == "-*") {
        if (nb_sections || nb_suppr) faute("line " FNR ": [-*] must come before every section")
        seule = 1
        next
    }
    if (substr(s, 1, 1) == "-") {
        s = trim(substr(s, 2))
        if (s in supprimee) faute("line " FNR ": [" s "] removed twice")
        supprimee[s] = 0
        nb_suppr++
        courante = ""
        next
    }
    if (s in nb_cles) faute("line " FNR ": section [" s "] given twice")
    ordre_section[++nb_sections] = s
    nb_cles[s] = 0
    brut[s, ++nb_brut[s]] = $0
    courante = s
    nb_attente = 0
    next
}
passe == 1 {
    if (courante == "") {
        if (est_vide($0) || est_commentaire($0)) next
        faute("line " FNR ": \"" $0 "\" stands outside a section")
        next
    }
    if (est_vide($0)) { brut[courante, ++nb_brut[courante]] = $0; next }
    if (est_commentaire($0)) {
        brut[courante, ++nb_brut[courante]] = $0
        attente[++nb_attente] = $0
        next
    }
    if ($0 ~ /^[ \t]*-/) {
        k = toupper(trim(substr(trim($0), 2)))
        if ((courante, k) in a_retirer || (courante, k) in ligne_cle)
            faute("line " FNR ": key " k " of [" courante "] given twice")
        a_retirer[courante, k] = 0
        ordre_retrait[++nb_retraits] = courante SUBSEP k
        nb_attente = 0
        next
    }
    if (index($0, "=") == 0) { faute("line " FNR ": \"" $0 "\" is neither a key nor a removal"); next }
    k = nom_cle($0)
    if ((courante, k) in ligne_cle || (courante, k) in a_retirer)
        faute("line " FNR ": key " k " of [" courante "] given twice")
    ligne_cle[courante, k] = $0
    ordre_cle[courante, ++nb_cles[courante]] = k
    for (i = 1; i <= nb_attente; i++) com[courante, k, i] = attente[i]
    nb_com[courante, k] = nb_attente
    nb_attente = 0
    brut[courante, ++nb_brut[courante]] = $0
    next
}

# ---- the base, kept for the end
passe == 2 { base[++nb_base] = $0 }

END {
    if (erreur) exit 1
    if (seule) {
        fin_ligne = fin_sur
        n = nb_seule
        while (n > 0 && est_vide(ligne_seule[n])) n--
        debut = 1
        while (debut <= n && est_vide(ligne_seule[debut])) debut++
        for (i = debut; i <= n; i++) sort(ligne_seule[i])
        exit 0
    }
    fin_ligne = (nb_base ? fin_base : fin_sur)

    # Everything is checked before anything is printed.
    courante = ""
    for (i = 1; i <= nb_base; i++) {
        l = base[i]
        if (est_section(l)) {
            courante = nom_section(l)
            dans_base[courante] = 1
            if (courante in supprimee) supprimee[courante] = 1
            continue
        }
        if (courante == "" || (courante in supprimee) || est_vide(l) || est_commentaire(l) || !index(l, "="))
            continue
        k = nom_cle(l)
        if ((courante, k) in a_retirer) a_retirer[courante, k] = 1
        if (strict && ((courante, k) in ligne_cle) && valeur(ligne_cle[courante, k]) == valeur(l))
            faute("key " k " of [" courante "] repeats the value the file under it has (" valeur(l) ")")
    }
    for (s in supprimee)
        if (!supprimee[s]) faute("[-" s "] removes a section the file under it does not have")
    for (i = 1; i <= nb_retraits; i++) {
        split(ordre_retrait[i], p, SUBSEP)
        if (!a_retirer[p[1], p[2]])
            faute("-" p[2] " removes a key of [" p[1] "] that the file under it does not have")
    }
    if (erreur) exit 1

    # The base's opening lines, up to its first section.
    i = 1
    while (i <= nb_base && !est_section(base[i])) sort(base[i++])

    courante = ""; saute = 0; nb_tenues = 0
    for (; i <= nb_base; i++) {
        l = base[i]
        if (est_section(l)) {
            if (!saute) ferme_section(courante)
            # A removed section leaves no second blank line behind.
            for (j = 1; saute && j <= nb_tenues; j++)
                if (!(derniere_vide && est_vide(tenue[j]))) sort(tenue[j])
            nb_tenues = 0
            courante = nom_section(l)
            saute = (courante in supprimee)
            if (saute) {
                # Replaced whole: the overlay's section stands in its place.
                if (courante in nb_cles) {
                    sort_section_entiere(courante)
                    remplacee[courante] = 1
                }
                continue
            }
            sort(l)
            continue
        }
        if (saute) {
            # The comment and blank lines before the next section are its.
            if (est_vide(l) || est_commentaire(l)) tenue[++nb_tenues] = l
            else nb_tenues = 0
            continue
        }
        if (est_vide(l) || est_commentaire(l) || courante == "" || !index(l, "=")) {
            tenue[++nb_tenues] = l
            continue
        }
        for (j = 1; j <= nb_tenues; j++) sort(tenue[j])
        nb_tenues = 0
        k = nom_cle(l)
        if ((courante, k) in a_retirer) continue
        if ((courante, k) in ligne_cle) {
            for (j = 1; j <= nb_com[courante, k]; j++) sort(com[courante, k, j])
            sort(ligne_cle[courante, k])
            posee[courante, k] = 1
            continue
        }
        sort(l)
    }
    if (!saute) ferme_section(courante)
    else for (j = 1; j <= nb_tenues; j++) if (!(derniere_vide && est_vide(tenue[j]))) sort(tenue[j])

    # Sections the base does not have, at the end.
    for (i = 1; i <= nb_sections; i++) {
        s = ordre_section[i]
        if ((s in dans_base) && !(s in supprimee)) continue
        if (s in remplacee) continue
        if ((nb_ecrites_fin++ || nb_base) && !derniere_vide) sort("")
        sort_section_entiere(s)
    }
}
