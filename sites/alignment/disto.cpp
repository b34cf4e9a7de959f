/*
 * Implements the meter's commands and readers over a LiaisonDisto. Each command is one write
 * through Envoie. Each reader reads raw bytes and hands a length-bounded buffer to the parsers.
 * The parsers scan for fixed-length words (Code_Erreur, Distance_Mot), and Analyse_Reponse_Disto
 * ranks them: error first, then '?', then distance. Disto_Lecture chains Disto_Mesure and
 * Disto_Lit_Erreur into a retry ladder, and Classe_Valeur_Disto sorts its result. Every wait goes
 * through the link's Attente, not straight through Attente_Boucle_ms.
 */
#include "sites/alignment/disto.h"

#include <chrono>
#include <cstring>
#include <thread>

namespace {

// The four fixed bytes that open every distance word; Distance_Mot and the trimming in
// Disto_Mesure both search for them.
constexpr char MOT_DISTANCE[] = "31..";
// 4 + 2 + 1 + 8 bytes: prefix, two digits, sign, eight millimetre digits.
constexpr std::size_t LONGUEUR_MOT_DISTANCE = 15;  // 31..dd±dddddddd
constexpr std::size_t LONGUEUR_MOT_ERREUR = 5;     // @Eddd

// The single write of each command; its 1 or 0 is what every command returns.
int Envoie(LiaisonDisto* liaison, const char* octets, int nombre) {
    return liaison->Ecrit(octets, nombre);
}

bool Chiffre(char c) { return c >= '0' && c <= '9'; }

bool Chiffres(const char* p, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        if (!Chiffre(p[i])) return false;
    }
    return true;
}

// The word may not run on into another digit: "31..00+000123456" is no word.
bool Fin_De_Mot(const char* texte, std::size_t longueur, std::size_t fin) {
    return fin >= longueur || !Chiffre(texte[fin]);
}

// Digits are taken most significant first: "012" goes 0, 1, 12.
double Valeur_Chiffres(const char* p, std::size_t n) {
    double v = 0.0;
    for (std::size_t i = 0; i < n; ++i) v = v * 10.0 + (p[i] - '0');
    return v;
}

// Code of the first well-formed error word, or -1.
int Code_Erreur(const char* texte, std::size_t longueur) {
    // Stopping five bytes before the end keeps texte[i + 1] and the three digits inside longueur;
    // "@E255" gives 255, which the callers turn into 1255.
    for (std::size_t i = 0; i + LONGUEUR_MOT_ERREUR <= longueur; ++i) {
        if (texte[i] == '@' && texte[i + 1] == 'E' && Chiffres(texte + i + 2, 3) &&
            Fin_De_Mot(texte, longueur, i + LONGUEUR_MOT_ERREUR)) {
            return static_cast<int>(Valeur_Chiffres(texte + i + 2, 3));
        }
    }
    return -1;
}

// Millimetres of the first well-formed distance word with its sign, or false.
bool Distance_Mot(const char* texte, std::size_t longueur, double* millimetres) {
    for (std::size_t i = 0; i + LONGUEUR_MOT_DISTANCE <= longueur; ++i) {
        const char* p = texte + i;
        if (std::memcmp(p, MOT_DISTANCE, 4) != 0) continue;
        // A malformed candidate is skipped rather than refused, so a later good word can still be
        // found; "31..00+00012345" gives 12345 mm.
        if (!Chiffres(p + 4, 2) || (p[6] != '+' && p[6] != '-') || !Chiffres(p + 7, 8) ||
            !Fin_De_Mot(texte, longueur, i + LONGUEUR_MOT_DISTANCE)) {
            continue;
        }
        const double v = Valeur_Chiffres(p + 7, 8);
        *millimetres = p[6] == '-' ? -v : v;
        return true;
    }
    return false;
}

// Line noise may hold NUL bytes; as text they would hide the rest of the
// reply, so they become blanks, which no word holds.
void Neutralise_Nul(char* tampon, std::size_t longueur) {
    for (std::size_t i = 0; i < longueur; ++i) {
        if (tampon[i] == '\0') tampon[i] = ' ';
    }
}

// Bytes a stale reply may have left; bounded so that a meter that never stops
// talking cannot hold the measurement.
void Vide_Entree(LiaisonDisto* liaison) {
    // Up to 64 reads of 256 bytes, so at most 16384 stale bytes are dropped before the measurement
    // command goes out.
    char poubelle[TAILLE_RETOUR_DISTO];
    for (int i = 0; i < 64; ++i) {
        if (liaison->Lit(poubelle, sizeof poubelle) <= 0) return;
    }
}

}  // namespace

void Attente_Boucle_ms(int n) {
    if (n <= 0) return;
    using Horloge = std::chrono::steady_clock;
    const auto fin = Horloge::now() + std::chrono::milliseconds(n);
    // sleep_until may wake early on some platforms; the loop makes the wait at
    // least n milliseconds, as the busy loop did.
    while (Horloge::now() < fin) std::this_thread::sleep_until(fin);
}

int Disto_Marche(LiaisonDisto* liaison) { return Envoie(liaison, "b\r\n", 3); }
int Disto_Init(LiaisonDisto* liaison) { return Envoie(liaison, "N40N6N\r\n", 8); }
int Disto_Bip_Off(LiaisonDisto* liaison) { return Envoie(liaison, "e\r\n", 3); }
int Disto_Bip_On(LiaisonDisto* liaison) { return Envoie(liaison, "d\r\n", 3); }
int Disto_Mesure_Continue(LiaisonDisto* liaison) { return Envoie(liaison, "h\r\n", 3); }
int Disto_Arret_Continu(LiaisonDisto* liaison) { return Envoie(liaison, "c\r\n", 3); }
int Disto_Commande_a_DC3(LiaisonDisto* liaison) { return Envoie(liaison, "a\x13", 2); }
int Disto_Commande_a(LiaisonDisto* liaison) { return Envoie(liaison, "a\r\n", 3); }
int Disto_Commande_O(LiaisonDisto* liaison) { return Envoie(liaison, "O\r\n", 3); }

int Disto_Commande_N73N(LiaisonDisto* liaison, int n) {
    if (n < 0 || n > 7) return 0;
    char commande[] = "N73N0N2N\r\n";
    // Index 4 is the digit after "N73N": n = 3 sends "N73N3N2N" CR LF, 10 bytes without the NUL.
    commande[4] = static_cast<char>('0' + n);
    return Envoie(liaison, commande, 10);
}

void Disto_Sequence_Demarrage(LiaisonDisto* liaison) {
    liaison->Attente(500);
    Disto_Marche(liaison);
    liaison->Attente(500);
    Disto_Init(liaison);
    // The two 500 ms waits in a row make the 1000 ms pause between initialisation and beep off.
    liaison->Attente(500);
    liaison->Attente(500);
    Disto_Bip_Off(liaison);
    liaison->Attente(500);
}

double Analyse_Erreur_Disto(const char* reponse, std::size_t longueur) {
    const int code = Code_Erreur(reponse, longueur);
    // The code keeps its number above 1000, so "@E212" gives 1212; 0 means no error word, and
    // Analyse_Reponse_Disto then parses on.
    return code >= 0 ? 1000.0 + code : 0.0;
}

double Analyse_Reponse_Disto(const char* reponse, std::size_t longueur) {
    const double erreur = Analyse_Erreur_Disto(reponse, longueur);
    if (erreur != 0.0) return erreur;
    // A '?' anywhere gives 0 even when a distance word is also present; only an error word
    // outranks it.
    if (std::memchr(reponse, '?', longueur) != nullptr) return 0.0;
    double millimetres = 0.0;
    if (!Distance_Mot(reponse, longueur, &millimetres)) return 0.0;
    const double metres = millimetres / 1000.0;
    // The range check also refuses a negative word: "31..00-00012345" gives -12.345 m and so 0.
    if (metres <= 0.0 || metres > DISTANCE_MAX_DISTO) return 0.0;
    return metres;
}

double Disto_Mesure(LiaisonDisto* liaison, int envoi) {
    // One byte more than is ever read keeps each buffer terminated, which the strlen calls in
    // Recherche_Motif need.
    char retour[TAILLE_RETOUR_DISTO + 1] = {};
    char retour_bis[TAILLE_RETOUR_DISTO + 1] = {};
    if (envoi == 1) {
        Vide_Entree(liaison);
        Envoie(liaison, "g\r\n", 3);
        liaison->Attente(1500);
    }
    const int lus = liaison->Lit(retour, TAILLE_RETOUR_DISTO);
    std::size_t longueur = lus > 0 ? static_cast<std::size_t>(lus) : 0;
    // The length is capped so that parsing stays inside retour whatever count Lit reports.
    if (longueur > TAILLE_RETOUR_DISTO) longueur = TAILLE_RETOUR_DISTO;
    // Needed here because Recherche_Motif measures retour with strlen.
    Neutralise_Nul(retour, longueur);
    if (Recherche_Motif(MOT_DISTANCE, retour, retour_bis, sizeof retour_bis) > 0) {
        std::memcpy(retour, retour_bis, sizeof retour);
        // The text is moved only when the word starts past index 0; from there retour is a C
        // string, so strlen gives its new length.
        longueur = std::strlen(retour);
    }
    return Analyse_Reponse_Disto(retour, longueur);
}

double Disto_Lit_Mesure(LiaisonDisto* liaison) {
    // No NUL scrubbing here: the parsers go by the length, and a NUL is just a byte that no word
    // holds.
    char retour[64] = {};
    const int lus = liaison->Lit(retour, sizeof retour);
    const std::size_t longueur = lus > 0 ? static_cast<std::size_t>(lus) : 0;
    return Analyse_Reponse_Disto(retour, longueur < sizeof retour ? longueur : sizeof retour);
}

double Disto_Lit_Erreur(LiaisonDisto* liaison) {
    char retour[TAILLE_RETOUR_DISTO] = {};
    std::size_t longueur = 0;
    for (int passe = 0; passe < 5; ++passe) {
        char lu[64];
        const int n = liaison->Lit(lu, sizeof lu);
        // A count outside 1..64 adds nothing, but the pass still waits.
        if (n > 0 && n <= static_cast<int>(sizeof lu)) {
            // Keep the latest bytes when a talkative meter fills the buffer.
            std::size_t ajout = static_cast<std::size_t>(n);
            // With 230 bytes kept and 64 read, the 38 oldest go, leaving 192 + 64 = 256.
            if (longueur + ajout > sizeof retour) {
                const std::size_t retire = longueur + ajout - sizeof retour;
                std::memmove(retour, retour + retire, longueur - retire);
                longueur -= retire;
            }
            std::memcpy(retour + longueur, lu, ajout);
            longueur += ajout;
        }
        // The wait follows every pass, read or not, so the five passes take 2500 ms.
        liaison->Attente(500);
    }
    return Analyse_Erreur_Disto(retour, longueur);
}

double Disto_Lecture(LiaisonDisto* liaison) {
    // Each step runs only when all before it gave 0; a silent meter goes through 1500 + 2500 +
    // 1000 + 1500 + 2500 ms, about 9 s.
    double valeur = Disto_Mesure(liaison, 1);
    if (valeur == 0.0) valeur = Disto_Lit_Erreur(liaison);
    if (valeur == 0.0) {
        liaison->Attente(1000);
        valeur = Disto_Mesure(liaison, 1);
        if (valeur == 0.0) valeur = Disto_Lit_Erreur(liaison);
    }
    return valeur == 0.0 ? VALEUR_DISTO_MUET : valeur;
}

ClasseDisto Classe_Valeur_Disto(double valeur) {
    // Exact comparison holds because 1000 + code is a whole number a double holds exactly;
    // VALEUR_DISTO_MUET (1285) falls through to Erreur_Systeme.
    if (valeur == 1212.0) return ClasseDisto::Batterie;
    if (valeur == 1255.0) return ClasseDisto::Mesure_Ratee;
    if (valeur > 0.0 && valeur <= DISTANCE_MAX_DISTO) return ClasseDisto::Distance;
    return ClasseDisto::Erreur_Systeme;
}

int Recherche_Motif(const char* motif, const char* texte, char* dest, std::size_t taille_dest) {
    const std::size_t lm = std::strlen(motif);
    const std::size_t lt = std::strlen(texte);
    if (lm == 0 || lm > lt) return 0;
    for (std::size_t i = 0; i + lm <= lt; ++i) {
        if (std::memcmp(texte + i, motif, lm) != 0) continue;
        // A match at index 0 returns 0 as if none were found, so Disto_Mesure keeps a reply that
        // already starts with the word as it is.
        if (i == 0 || taille_dest == 0) return 0;
        // At most taille_dest - 1 bytes, leaving room for the NUL: 20 bytes left and 8 of room
        // copy 7.
        const std::size_t copie = lt - i < taille_dest - 1 ? lt - i : taille_dest - 1;
        std::memcpy(dest, texte + i, copie);
        dest[copie] = '\0';
        return static_cast<int>(i);
    }
    return 0;
}
