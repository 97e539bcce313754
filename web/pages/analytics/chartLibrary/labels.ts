// The chart library's texts and labels.
export { Label, Text } from "recharts";
