Cis_052
2
KOD
POPIS
|
2
1|Lesn¡ spr va Ro§nov
2|Lesn¡ spr va Frençt t
