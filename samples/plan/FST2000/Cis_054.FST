Cis_054
4
KOD
JMENO
OKR_URAD
CIS_LIC
|
3
1001|Ing. Jiý¡ ¬ernì|7207|OLH-1200
1002|Ing. Bo§ena Ký¡§ov |7207|OLH-1377
1003|Lesn¡ spr va Ro§nov, s.r.o.|7207|
