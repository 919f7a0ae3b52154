# A 32 000-byte English-like text for the side-by-side editor benchmark:
# sentences of common words wrapped at 72 columns, in paragraphs. The words
# come from Park-Miller's generator, exact in any awk's doubles, so every
# awk gives the same file (run.sh cuts it to 31 999 bytes and a newline).
function rnd(n) { seed = (seed * 16807) % 2147483647; return seed % n }
BEGIN {
    seed = 20240601
    n = split("the of and to a in is it that was he for on are with as his they be at one have this from or had by word but what some we can out other were all there when up use your how said an each she which do their time if will way about many then them write would like so these her long make thing see him two has look more day could go come did number sound no most people my over know water than call first who may down side been now find any new work part take get place made live where after back little only round man year came show every good me give our under name very through just form sentence great think say help low line differ turn cause much mean before move right boy old too same tell does set three want air well also play small end put home read hand port large spell add even land here must big high such follow act why ask men change went light kind off need house picture try us again animal point mother world near build self earth father head stand own page should country found answer school grow study still learn plant cover food sun four between state keep eye never last let thought city tree cross farm hard start might story saw far sea draw left late run while press close night real life few north open seem together next white children begin got walk example ease paper group always music those both mark often letter until mile river car feet care second book carry took science eat room friend began idea fish mountain stop once base hear horse cut sure watch color face wood main enough plain girl usual young ready above ever red list though feel talk bird soon body dog family direct pose leave song measure door product black short numeral class wind question happen complete ship area half rock order fire south problem piece told knew pass since top whole king space heard best hour better true during hundred five remember step early hold west ground interest reach fast verb sing listen six table travel less morning ten simple several vowel toward war lay against pattern slow center love person money serve appear road map rain rule govern pull cold notice voice unit power town fine certain fly fall lead cry dark machine note wait plan figure star box noun field rest correct able pound done beauty drive stood contain front teach week final gave green oh quick develop ocean warm free minute strong special mind behind clear tail produce fact street inch multiply nothing course stay wheel full force blue object decide surface deep moon island foot system busy test record boat common gold possible plane stead dry wonder laugh thousand ago ran check game shape equate hot miss brought heat snow tire bring yes distant fill east paint language among", w, " ")
    size = 0; line = ""
    while (size < 32000) {
        n = 6 + rnd(12)
        for (i = 0; i < n; i++) {
            # A product of two draws favours the words early in the list,
            # as common words are in a real text.
            a = rnd(40); b = rnd(25); t = w[1 + a * b % length(w)]
            if (i == 0) t = toupper(substr(t, 1, 1)) substr(t, 2)
            if (i == n - 1) t = t "."
            else if (rnd(9) == 0) t = t ","
            if (length(line) + 1 + length(t) > 72) { print line; size += length(line) + 1; line = t }
            else line = line == "" ? t : line " " t
        }
        if (rnd(5) == 0) { print line; print ""; size += length(line) + 2; line = "" }
    }
}
