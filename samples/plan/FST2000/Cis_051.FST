Cis_051
5
CISLO_HS
NAZEV_HS
OBMYTI
OBN_DOBA
ODVOZ_TEZ
|
8
1|Exponovan  stanoviçtØ ni§ç¡ch a stýedn¡ch poloh|110|30|
21|Exponovan  stanoviçtØ vyçç¡ch poloh|130|40|
43|Kysel  stanoviçtØ stýedn¡ch poloh|110|30|T
45|¦ivn  stanoviçtØ stýedn¡ch poloh|110|30|
53|Kysel  stanoviçtØ vyçç¡ch poloh|120|30|
55|¦ivn  stanoviçtØ vyçç¡ch poloh|120|30|
57|Oglejen  stanoviçtØ vyçç¡ch poloh|120|30|
59|Podm Ÿen  stanoviçtØ vyçç¡ch poloh|120|30|
