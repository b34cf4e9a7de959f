// The shared least-squares workspace: zero-filled, one block while either
// alignment window holds it, released with the last holder.
#include <gtest/gtest.h>

#include "sites/alignment/tampon_moindres_carres.h"

TEST(TamponMoindresCarres, LivesWhileEitherWindowHoldsIt) {
    ASSERT_EQ(Tampon_Moindres_Carres, nullptr);
    TamponMoindresCarres* t = Reserve_Tampon_Moindres_Carres();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(Tampon_Moindres_Carres, t);
    EXPECT_EQ(t->Matrice_A[511][63], 0.0);
    EXPECT_EQ(t->Vecteur_Z[63], 0.0);
    t->Vecteur_X[0] = 4.0;
    // The second window gets the same block.
    EXPECT_EQ(Reserve_Tampon_Moindres_Carres(), t);
    Libere_Tampon_Moindres_Carres();
    ASSERT_EQ(Tampon_Moindres_Carres, t);
    EXPECT_EQ(t->Vecteur_X[0], 4.0);
    Libere_Tampon_Moindres_Carres();
    EXPECT_EQ(Tampon_Moindres_Carres, nullptr);
    Libere_Tampon_Moindres_Carres();  // one too many changes nothing
    // A new reservation is zero-filled again.
    TamponMoindresCarres* u = Reserve_Tampon_Moindres_Carres();
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->Vecteur_X[0], 0.0);
    Libere_Tampon_Moindres_Carres();
}
