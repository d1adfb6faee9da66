Puns about words? That's just semantics.
The comma left the full stop. It wanted a pause, not an end.
A pun walked into this sentence and stole the show.
The thesaurus was terrible. Also awful, dreadful and poor.
The letter Q went to therapy. It felt it always needed U.
The alphabet soup spelled my name wrong.
Palindromes read the same both ways, unlike my handwriting.
Word of the day: procrastination. I'll look it up tomorrow.
My vocabulary is huge; I just keep using the same four words.
Onomatopoeia: a word that sounds like a sneeze.
A semicolon is a comma with ambition.
Ellipses... for people who never quite finish their...
Spelling bee champion, honey bee hopeless.
Irony: a tagline about keeping it short that goes on and on and on.
Italics are letters leaning in to hear the gossip.
Capital letters are small letters with a promotion.
I collect silent letters. It's a quiet hobby.
Exclamation marks are full stops that got excited!
Run-on sentences forget to breathe and keep going and going and.
I'm fluent in three languages: English, sarcasm and tagline.
Spell check passed. Meaning failed.
Hyphens: small-scale, well-meant and over-used.
Words fail me, so I brought taglines.
I know all the letters, just not in the right order.
Every word in this sentence is doing its best.
My grammar is perfect, its just my spelling thats off.
I'd tell a punctuation joke, but I can't find a good full stop.
Oxymorons: working lunch, quiet keyboard, short meeting.
Contractions: words that couldn't be bothered.
A noun, a verb and a pun walk into a sentence. The pun gets served.
The font of all wisdom turned out to be Courier.
My handwriting is a secret code, even to me.
Z: last in the alphabet, first in taglines.
A paragraph is a sentence that brought its friends.
Question marks are curious about everything, aren't they?
Quotation marks are air quotes that found a job.
The dictionary always has the last word, alphabetically speaking.
If puns were money, this tagline would be broke.
Words are free; the good ones cost a little thought.
My favourite letter is the one I forgot to post.
Synonyms: words that went to the same school.
Antonyms: words that sit at opposite ends of the table.
I wrote a limerick, but the last line refused to scan.
Acronyms save time, once you've spent an hour decoding them.
I put a typo in this tagline so you'd feel clever. Your welcome.
Apostrophes are commas that climbed up for a better view.
A crossword is a sentence sentenced to a grid.
Homophones are words that won't be told apart. Or two. Or too.
My spelling improved when I stopped trusting my fingers.
The letter E is everywhere. It must be very tired.
Vowels: the glue that keeps consonants from arguing.
I tried to write a tagline about infinity. It never ended.
Brackets (as you know) are whispers in print.
I speak in puns because plain words lack a certain ring.
The last word in this tagline is: tagline.
Prefixes go first because they can't bear waiting.
Suffixes come last because they like to have the final say.
Typos are just words in a hurry.
A short story: I wrote a tagline. The end.
My pen ran out of ink halfway through a great thought.
Reading between the lines is easy when you double-space.
The ampersand is an "and" that went to dance school.
Cryptic crosswords: a polite way to be confused for an hour.
Writer's block: when even the cursor looks bored.
The hyphen and the dash are cousins who don't speak.
Adverbs quietly, gently, endlessly pile up.
I love a good pun. The bad ones I love even more.
Silent letters: the introverts of the alphabet.
The full stop is small, but it always gets the final word in.
I rewrote this tagline nine times. The first one was better.
My dictionary is missing a page. Now I'm at a loss for words from P to Q.
Abbreviations: words on a tight budget.
Commas, like cats, turn up wherever you least expect them.
