My cooking is so exciting that the smoke alarm cheers me on.
Coffee first. Sentences later.
Pizza counts as a vegetable if you order enough toppings.
The recipe said "season to taste." I had no taste, so I skipped it.
Leftovers: dinner's encore performance.
My diet starts tomorrow. It has been saying that for years.
I don't cook. I assemble with confidence.
The microwave beeps because it is proud of me.
A sandwich is a meal held together by optimism.
Spaghetti: the noodle that refuses to be tidy.
My fridge holds three lemons, a mystery jar and hope.
I like my coffee like my code: strong, and fixed later.
Cake for breakfast is just a muffin with ambition.
I burned water once. I'm still proud of the technique.
The oven timer and I are no longer on speaking terms.
Soup is a salad that took a warm bath.
Every biscuit tin deserves a lock, and then a better lock.
I ate the last slice so nobody else had to face the choice.
Tea: hot leaf water, served with a calm face.
My kitchen has two settings: raw and charcoal.
Tonight the chef recommends ordering pizza.
Doughnuts are bagels that went to art school.
Popcorn: the only food that applauds itself.
Breakfast is the most important meal I keep skipping.
I follow recipes the way cats follow instructions.
The garlic bread was garlic with a rumour of bread.
Spice level: whatever makes my eyes water and my heart glad.
I measure ingredients by eye, and my eye is terrible.
Homemade jam: proof that fruit can be persuaded.
The first pancake is always a test pancake.
Cold pizza is breakfast with a past.
My lunch box has seen better days and worse sandwiches.
Cheese makes everything better, except my cholesterol report.
I boiled an egg and it came out perfect. Time to retire.
The kettle sings; I hum along, out of tune.
Hot sauce is a dare that you pour on your dinner.
Grandma's recipe: a pinch, a dash, and "until it looks right."
I put sprinkles on everything, including my opinions.
Ice cream in winter is a sign of strong character.
My cookbook falls open at the page with the most stains.
Soup of the day: whatever was in the fridge yesterday.
Waffles are pancakes with built-in syrup storage.
Dinner was a success: the smoke alarm stayed quiet.
I tried a new recipe. The dog ate well tonight.
Peanut butter: the glue of every school lunch.
Nachos are a plate of crunchy decisions.
The best spoon is the one that scrapes the cake bowl.
The lemonade stand closed early; management drank the stock.
I would share my chips, but they vanished in transit.
The bread rose, and so did my hopes.
Recipes list the preparation time as a dare.
My sourdough starter has a name and better hours than me.
The shopping list said milk. I came back with three cheeses.
The only thing I can flip in the kitchen is the light switch.
My fork is ready; my diet is not.
The curry was so hot my keyboard started sweating.
The snack drawer is the filing cabinet of joy.
Cooking tip: the fire blanket is a kitchen tool too.
I don't eat fast food. I eat ordinary food quickly.
Soup spilled on the keyboard; now every key is slightly salty.
The tea went cold while I wrote this reply. Worth it.
My favourite vegetable is the potato, in its crisp form.
The toaster has one setting: surprise.
I asked for a small portion. The chef took it as an insult.
Rice cooker: the only appliance in my house that never panics.
The oven light is my favourite television channel.
Garlic: because vampires aren't the only ones who should keep away.
I keep a salad in the fridge in case anyone checks.
My barbecue skills peak at charcoal and enthusiasm.
A picnic is a lunch that invites the ants.
Fresh bread smell: the only alarm clock I obey.
The cookie jar is empty, and the crumbs point at me.
I count calories. So far today: lots.
