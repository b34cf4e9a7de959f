// Replies of the laser meter: the reply grammar on the whole input, then the
// two readers fed the input in pieces through a scripted link.
#include <cstring>

#include "fuzz/outils_fuzz.h"
#include "sites/alignment/disto.h"

namespace {

class LiaisonScript final : public LiaisonDisto {
  public:
    LiaisonScript(const uint8_t* d, std::size_t n) : d_(d), n_(n) {}
    int Ecrit(const char*, int) override { return 1; }
    int Lit(char* tampon, unsigned max) override {
        if (pos_ >= n_) return 0;
        // The first byte of each piece gives its length.
        std::size_t l = d_[pos_++] % 80;
        if (l > max) l = max;
        if (l > n_ - pos_) l = n_ - pos_;
        std::memcpy(tampon, d_ + pos_, l);
        pos_ += l;
        return static_cast<int>(l);
    }
    void Attente(int) override {}

  private:
    const uint8_t* d_;
    std::size_t n_;
    std::size_t pos_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, std::size_t taille) {
    const char* texte = reinterpret_cast<const char*>(donnees);
    Analyse_Reponse_Disto(texte, taille);
    Analyse_Erreur_Disto(texte, taille);
    {
        LiaisonScript l(donnees, taille);
        Disto_Lit_Mesure(&l);
    }
    {
        LiaisonScript l(donnees, taille);
        Disto_Lit_Erreur(&l);
    }
    {
        LiaisonScript l(donnees, taille);
        Disto_Lecture(&l);
    }
    return 0;
}
