// Command set of the laser distance meter: one routine per device command, the
// measurement and the two reply readers, and the reply grammar.  Nothing here
// needs Win32: the routines talk to the meter through a LiaisonDisto (the
// serial-port context in the program, a scripted link in the tests) and wait
// through it too, so the tests can run them on simulated time.
//
// A reading routine gives a double: a distance in metres (above 0, at most
// DISTANCE_MAX_DISTO), 1000 + the meter's error code, or 0 when the reply
// holds nothing usable.
#pragma once
#include <cstddef>

// Longest distance the meter can give, in metres; a distance word beyond it
// (or below 0) is refused as corrupt.
constexpr double DISTANCE_MAX_DISTO = 110.0;

// Value the callers give a reading when the meter stayed silent through the
// whole retry ladder; it falls in the system-error band.
constexpr double VALEUR_DISTO_MUET = 1285.0;

// Size of the reply buffers of the readers (one byte more for the NUL).
constexpr int TAILLE_RETOUR_DISTO = 256;

// Returns after n milliseconds (at once for n <= 0).  It sleeps instead of
// spinning; nothing else runs on the calling thread meanwhile, so the order of
// events around the wait is the same as with a busy loop.
void Attente_Boucle_ms(int n);

// The byte link to the meter.
class LiaisonDisto {
public:
    // Writes count bytes; 1 when they were written, 0 otherwise.
    virtual int Ecrit(const char* octets, int nombre) = 0;
    // Copies at most max waiting bytes into tampon (no NUL added) and returns
    // their count; 0 at once, tampon untouched, when nothing is waiting.
    virtual int Lit(char* tampon, unsigned max) = 0;
    // The waits of the readers.
    virtual void Attente(int ms) { Attente_Boucle_ms(ms); }

protected:
    ~LiaisonDisto() = default;
};

// Device commands: each writes its bytes with one write and returns its
// result (1 written, 0 failed).
int Disto_Marche(LiaisonDisto* liaison);             // "b" CR LF: switch on
int Disto_Init(LiaisonDisto* liaison);               // "N40N6N" CR LF
int Disto_Bip_Off(LiaisonDisto* liaison);            // "e" CR LF
int Disto_Bip_On(LiaisonDisto* liaison);             // "d" CR LF
int Disto_Mesure_Continue(LiaisonDisto* liaison);    // "h" CR LF
int Disto_Arret_Continu(LiaisonDisto* liaison);      // "c" CR LF
int Disto_Commande_a_DC3(LiaisonDisto* liaison);     // "a" 0x13
int Disto_Commande_a(LiaisonDisto* liaison);         // "a" CR LF
int Disto_Commande_O(LiaisonDisto* liaison);         // "O" CR LF
// "N73N", the digit n, "N2N" CR LF; n outside 0..7 sends nothing and gives 0.
int Disto_Commande_N73N(LiaisonDisto* liaison, int n);

// The start-up sequence of the site windows once the link is open: wait
// 500 ms, switch on, wait 500 ms, initialise, wait 1000 ms, beep off, wait
// 500 ms.
void Disto_Sequence_Demarrage(LiaisonDisto* liaison);

// Measurement: with envoi 1, drops the bytes already waiting (a stale reply
// must not pass for this measurement), sends "g" CR LF and waits 1500 ms; then
// reads up to 256 bytes, drops what comes before the distance word and parses.
double Disto_Mesure(LiaisonDisto* liaison, int envoi);
// Reads up to 64 waiting bytes and parses them; no send, no wait.
double Disto_Lit_Mesure(LiaisonDisto* liaison);
// Five passes 500 ms apart, each reading up to 64 waiting bytes (a word split
// over several reads is joined); 1000 + code of the error word, else 0.
double Disto_Lit_Erreur(LiaisonDisto* liaison);

// One complete reading as the site windows make it: measurement, error read,
// and once more after 1000 ms; VALEUR_DISTO_MUET when everything gave 0.
double Disto_Lecture(LiaisonDisto* liaison);

// Reply grammar.  A distance word is exactly "31..", two digits, a sign and
// eight digits (millimetres), an error word exactly "@E" and three digits;
// neither may run on into a further digit.  An error word anywhere gives
// 1000 + code; otherwise a "?" gives 0; otherwise the first distance word
// gives its distance when it lies above 0 and at most DISTANCE_MAX_DISTO
// metres (else 0); anything else, a word cut short included, gives 0.
double Analyse_Reponse_Disto(const char* reponse, std::size_t longueur);
// Only the error word: 1000 + code, else 0.
double Analyse_Erreur_Disto(const char* reponse, std::size_t longueur);

// What the windows make of a reading.
enum class ClasseDisto {
    Distance,        // a distance in metres
    Batterie,        // 1212: the battery is flat
    Mesure_Ratee,    // 1255: the measurement failed
    Erreur_Systeme,  // any other value: every other error code, no reply, or
                     // a value no distance can have
};
ClasseDisto Classe_Valeur_Disto(double valeur);

// Index of the first occurrence of motif in texte.  When it is 1 or more, the
// text from there to its end is copied into dest (taille_dest bytes, cut to
// fit and always terminated).  0, dest untouched, when motif does not occur or
// occurs first at index 0.
int Recherche_Motif(const char* motif, const char* texte, char* dest, std::size_t taille_dest);
